#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/crosspromo/AdData.h"
#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/crosspromo/WebViewAdContext.h"

namespace Halvora::CrossPromo {

// The state and steps the banner, interstitial and rewarded adverts share: identity, the
// downloaded files, the one impression, the click through the service, the disposed check.
// Main thread.
class WebViewAdCore {
 public:
  static constexpr const char* kDisposedMessage =
      "This ad is disposed and should no longer be used. Request new ad through the service.";

  WebViewAdCore(AdUnit adUnit, std::string identifier, const AdData& ad, DisplayedAdInfo info,
                std::weak_ptr<WebViewAdContext> context);

  const std::string& identifier() const { return identifier_; }
  const std::string& localHostAssetUrl() const { return localHostAssetUrl_; }
  const std::string& localContentAssetUrl() const { return localContentAssetUrl_; }
  const DisplayedAdInfo& currentlyDisplayedAdInfo() const { return currentlyDisplayedAdInfo_; }
  bool isDestroyed() const { return isDestroyed_; }
  void MarkDestroyed() { isDestroyed_ = true; }

  // The JSON text handed to the web view: {"$asset_path_0$": <local content path>}.
  std::string DisplayContent() const;
  // Whether the advert may still be shown; a destroyed one reports the disposed error through
  // the error policy (which may throw) and answers false.
  bool CheckUsable() const;
  // "[CP] Show <format> with id ..." with the host page and the display content.
  void LogShow(const char* format, const std::string& displayContent) const;
  // Records the impression with the service the first time only.
  void Impress();
  // Offers the click to the service's targets; `clicked` runs when that has ended, on the main
  // thread. `keepAlive` (the advert) is held until then. Errors are logged, never raised.
  void Click(std::shared_ptr<void> keepAlive, std::function<void()> clicked);
  // Drops the advert from its controller's map.
  void Forget() const;

 private:
  AdUnit adUnit_;
  std::string identifier_;
  std::string localHostAssetUrl_;
  std::string localContentAssetUrl_;
  DisplayedAdInfo currentlyDisplayedAdInfo_;
  std::weak_ptr<WebViewAdContext> context_;
  bool isDestroyed_ = false;
  bool impressionTracked_ = false;
};

}  // namespace Halvora::CrossPromo
