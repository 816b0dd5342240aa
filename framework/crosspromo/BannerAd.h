#pragma once

#include <memory>

#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/IAd.h"
#include "framework/crosspromo/WebViewAdCore.h"

namespace Halvora::CrossPromo {

// A cross-promotion banner strip drawn by the web-view plug-in. Unlike the full-screen formats
// it survives Hide and can be shown again; it is destroyed by Destroy (which unloads the
// plug-in's banner) or when another banner overrides it. Created by BannerController. Always held
// by std::shared_ptr. Main thread.
class BannerAd final : public IAd, public std::enable_shared_from_this<BannerAd> {
 public:
  explicit BannerAd(WebViewAdCore core) : core_(std::move(core)) {}

  const WebViewAdCore& core() const { return core_; }
  const std::string& identifier() const { return core_.identifier(); }
  bool isDestroyed() const { return core_.isDestroyed(); }

  void Show() override;
  void Click() override;
  void Hide() override;
  // Unloads the plug-in's banner, once: a banner already destroyed (overridden) leaves the
  // banner now on screen alone.
  void Destroy() override;
  void Impress() override { core_.Impress(); }

  void OnExecuted(bool success);
  void OnOverriden();

 private:
  WebViewAdCore core_;
};

template <>
struct AdTypeTraits<BannerAd> {
  static constexpr AdUnit kAdUnit = AdUnit::Banner;
};

}  // namespace Halvora::CrossPromo
