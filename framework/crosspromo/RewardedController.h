#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/crosspromo/AdUnitControllerBase.h"
#include "framework/crosspromo/RewardedAd.h"
#include "framework/crosspromo/WebViewAdContext.h"

namespace Halvora::CrossPromo {

// The rewarded format: hands out RewardedAd objects for ready adverts that have both the host
// page and the content, keeps them by identifier, and receives the plug-in's events through the
// listeners (HandleRewardedEvent). A reward is granted only to the advert the event names.
// Owned by the service. Main thread.
class RewardedController final : public AdUnitControllerBase {
 public:
  explicit RewardedController(CrossPromoService& service);
  ~RewardedController() override;

  // Makes this the shared rewarded controller the listeners report to.
  void Initialize() override;
  void Deinitialize() override;
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;

  // One event of the plug-in: "click", "hidden" (data: whether the reward was earned) or
  // "shown" (data: whether the show succeeded), for the shared controller.
  static void HandleRewardedEvent(const std::string& adId, const std::string& eventId,
                                  const std::string& data);
  // "true" or "false" in any letter case, around spaces; anything else reads false.
  static bool ReadBool(const std::string& data);

  void OnAdExecuted(const std::string& id, bool success);
  void OnAdClicked(const std::string& id);
  void OnAdHidden(const std::string& id, bool grant);

  std::size_t ActiveAdCount() const { return activeAds_.size(); }

 private:
  std::shared_ptr<RewardedAd> Find(const std::string& id) const;

  inline static RewardedController* shared_ = nullptr;

  std::map<std::string, std::shared_ptr<RewardedAd>> activeAds_;
  std::shared_ptr<WebViewAdContext> context_;
};

}  // namespace Halvora::CrossPromo
