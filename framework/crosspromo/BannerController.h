#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/crosspromo/AdUnitControllerBase.h"
#include "framework/crosspromo/BannerAd.h"
#include "framework/crosspromo/WebViewAdContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Halvora::CrossPromo {

struct BannerSize {
  int width = 0;
  int height = 0;
  bool operator==(const BannerSize&) const = default;
};

// The banner format: hands out BannerAd objects for ready adverts that have both the host page
// and the content, keeps them by identifier until the plug-in reports them unloaded, and receives
// the plug-in's reports through the named receiver "core_CrossPromo_banners". Reports for
// banners it no longer keeps are ignored. Owned by the service. Main thread.
class BannerController final : public AdUnitControllerBase {
 public:
  explicit BannerController(CrossPromoService& service);
  ~BannerController() override;

  // Fixes the supported size (320 x 50) and attaches the named receiver (in the current world).
  void Initialize() override;
  void Deinitialize() override;
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;

  void OnBannerExecuted(const std::string& id, bool success);
  void OnBannerClicked(const std::string& id);
  void OnBannerOverriden(const std::string& id);
  void OnBannerUnloaded(const std::string& id);

  static BannerSize supportedBannerSize() { return supportedBannerSize_; }
  std::size_t BannerCount() const { return banners_.size(); }

 private:
  std::shared_ptr<BannerAd> Find(const std::string& id) const;

  inline static BannerSize supportedBannerSize_{};

  std::map<std::string, std::shared_ptr<BannerAd>> banners_;
  std::shared_ptr<WebViewAdContext> context_;
  rv::Ref<rv::GameObject> receiver_;
};

}  // namespace Halvora::CrossPromo
