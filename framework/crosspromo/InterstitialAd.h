#pragma once

#include <memory>

#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/IAd.h"
#include "framework/crosspromo/WebViewAdCore.h"

namespace Halvora::CrossPromo {

// A full-screen cross-promotion advert drawn by the web-view plug-in. Good for one showing: it
// is destroyed when hidden. Created by InterstitialController, which routes the plug-in's reports
// to it. Always held by std::shared_ptr. Main thread.
class InterstitialAd final : public IAd, public std::enable_shared_from_this<InterstitialAd> {
 public:
  explicit InterstitialAd(WebViewAdCore core) : core_(std::move(core)) {}

  const WebViewAdCore& core() const { return core_; }
  const std::string& identifier() const { return core_.identifier(); }
  bool isDestroyed() const { return core_.isDestroyed(); }

  void Show() override;
  // Runs the click through the service; Clicked follows once it has been handled.
  void Click() override;
  void Hide() override;
  void Destroy() override;
  void Impress() override { core_.Impress(); }

  // The plug-in's reports.
  void OnExecuted(bool success);
  void OnHidden();

 private:
  WebViewAdCore core_;
};

template <>
struct AdTypeTraits<InterstitialAd> {
  static constexpr AdUnit kAdUnit = AdUnit::Interstitial;
};

}  // namespace Halvora::CrossPromo
