#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/crosspromo/AdUnitControllerBase.h"
#include "framework/crosspromo/InterstitialAd.h"
#include "framework/crosspromo/WebViewAdContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Halvora::CrossPromo {

// The interstitial format: hands out InterstitialAd objects for ready adverts that have both the
// host page and the content, keeps them by identifier while they may still be reported on, and
// receives the plug-in's reports through the named receiver "core_CrossPromo_Interstitials".
// Owned by the service. Main thread.
class InterstitialController final : public AdUnitControllerBase {
 public:
  explicit InterstitialController(CrossPromoService& service);
  ~InterstitialController() override;

  // Attaches the named receiver (in the current world).
  void Initialize() override;
  // Detaches and removes the receiver.
  void Deinitialize() override;
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;

  void OnAdExecuted(const std::string& id, bool success);
  void OnAdClicked(const std::string& id);
  void OnAdHidden(const std::string& id);

  std::size_t ActiveAdCount() const { return activeAds_.size(); }

 private:
  std::shared_ptr<InterstitialAd> Find(const std::string& id) const;

  std::map<std::string, std::shared_ptr<InterstitialAd>> activeAds_;
  std::shared_ptr<WebViewAdContext> context_;
  rv::Ref<rv::GameObject> receiver_;
};

}  // namespace Halvora::CrossPromo
