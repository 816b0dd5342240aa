#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "sdk/adverts/CrossPromoSlot.h"
#include "sdk/adverts/IAdsProvider.h"

namespace sdk {

// Serves rewarded videos from the provider and cross-promotion rewarded adverts, mixed by the
// interval "RuveRewardedInterval" (negative: off, 0: fallback only, n >= 1: every n-th request),
// and reduces both to one outcome per show: success, cancel or failure, never inside
// ShowRewarded. Every outcome goes through the overridable raisers. On the facade's child
// "RewardedMechanism"; main thread only.
class RewardedMechanism : public rv::Component {
 public:
  static constexpr const char* kObjectName = "RewardedMechanism";

  // Reads the configuration now and after every successful remote fetch.
  void Initialize();
  // The first provider set stays; later ones are ignored.
  void SetAdsProvider(IAdsProvider* provider);
  IAdsProvider* AdsProvider() const { return provider_.get(); }

  // With a provider: exactly its availability (cross-promotion is not considered).
  bool IsRewardedReady(const std::string& placement);
  bool IsRewardedShowed();
  void ShowRewarded(const std::string& placement);
  // A cross-promotion rewarded advert is held or can be had now (never while the interval is
  // negative).
  bool IsCpRewardedReady();

  rv::Event<>& VideoCachedSuccessfulEvent() { return cached_; }
  rv::Event<const std::string&>& VideoDisplayEvent() { return display_; }
  rv::Event<>& VideoSuccessEvent() { return success_; }
  rv::Event<const std::string&>& VideoFailEvent() { return fail_; }
  rv::Event<>& VideoCanceledEvent() { return canceled_; }
  rv::Event<>& VideoClickEvent() { return click_; }

  // Overridable raisers; each raises the event of the same name.
  virtual void OnVideoCachedSuccessfulEvent() { cached_.Raise(); }
  virtual void OnVideoDisplayEvent(const std::string& placement) { display_.Raise(placement); }
  virtual void OnVideoSuccessEvent() { success_.Raise(); }
  virtual void OnVideoFailEvent(const std::string& placement) { fail_.Raise(placement); }
  virtual void OnVideoCanceledEvent() { canceled_.Raise(); }
  virtual void OnVideoClickEvent() { click_.Raise(); }

  std::int32_t cpRewardedInterval = -1;
  std::int32_t normalAdsCounter = 0;
  std::string lastPlacement;
  const CrossPromoSlot& cpRewarded() const { return cpRewarded_; }

 private:
  void GetConfiguration();
  void LoadCpRewarded();
  bool TakeCpRewarded();
  void ShowCpRewarded();
  rv::Routine DelayedFailure(std::string placement);
  rv::Routine CpEnded(std::shared_ptr<Halvora::CrossPromo::IAd> ad, bool failed);

  AdsProviderHandle provider_;
  bool providerSet_ = false;
  std::vector<rv::Subscription> providerSubscriptions_;
  rv::Subscription fetchSubscription_;
  CrossPromoSlot cpRewarded_;
  rv::Event<> cached_, success_, canceled_, click_;
  rv::Event<const std::string&> display_, fail_;
};

}  // namespace sdk
