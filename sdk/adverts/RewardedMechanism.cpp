/*
 * Picks, for a rewarded request, between the provider's video and a cross-promotion advert, and
 * turns both into the same raiser calls. The configured interval steers the choice. ShowRewarded
 * counts provider shows in normalAdsCounter and hands over to the held advert when its turn comes
 * or the provider has nothing to play. The advert's end comes back through CpEnded, which waits
 * for the end of the frame, reports the outcome, destroys the advert and loads the next one if
 * none is held.
 */
#include "sdk/adverts/RewardedMechanism.h"

#include "framework/crosspromo/ICrossPromoAds.h"
#include "sdk/FirebaseRemoteConfig.h"
#include "sdk/Quokit.h"
#include "sdk/adverts/AdConfigNumbers.h"
#include "sdk/adverts/AdvertKeys.h"

namespace sdk {

using Halvora::CrossPromo::AdUnit;
using Halvora::CrossPromo::CrossPromoAds;

void RewardedMechanism::Initialize() {
  GetConfiguration();
  const rv::Ref<RewardedMechanism> self(this);
  fetchSubscription_ =
      FirebaseRemoteConfig::FirebaseRemoteConfigFetchedSuccessfulEvent().Subscribe([self] {
        if (RewardedMechanism* mechanism = self.get()) mechanism->GetConfiguration();
      });
}

// An empty answer keeps the interval as it was, while text that does not parse turns
// cross-promotion off. Only an interval above 0 loads ahead; at 0 the advert is requested when a
// fallback is needed.
void RewardedMechanism::GetConfiguration() {
  const std::string text = Quokit::GetParameter(AdvertKeys::kRuveRewardedInterval);
  if (text.empty()) return;
  cpRewardedInterval = AdConfigNumbers::ParseInt(text).value_or(-1);
  if (cpRewardedInterval < 0) {
    cpRewarded_.Release();  // a held advert must not make the mechanism report ready
  } else if (cpRewardedInterval > 0 && !cpRewarded_.held()) {
    LoadCpRewarded();
  }
}

void RewardedMechanism::SetAdsProvider(IAdsProvider* provider) {
  // The flag, not the handle, records that a provider was set, so a second one is refused even if
  // the handle later gives null.
  if (providerSet_ || provider == nullptr) return;
  providerSet_ = true;
  provider_ = provider->Handle();
  auto& subs = providerSubscriptions_;
  subs.push_back(
      provider->VideoCachedSuccessfulEvent().Subscribe([this] { OnVideoCachedSuccessfulEvent(); }));
  subs.push_back(provider->VideoDisplayEvent().Subscribe(
      [this](const std::string& p) { OnVideoDisplayEvent(p); }));
  subs.push_back(provider->VideoSuccessEvent().Subscribe([this] { OnVideoSuccessEvent(); }));
  subs.push_back(
      provider->VideoFailEvent().Subscribe([this](const std::string& p) { OnVideoFailEvent(p); }));
  subs.push_back(provider->VideoCaneceledEvent().Subscribe([this] { OnVideoCanceledEvent(); }));
  subs.push_back(provider->VideoClickEvent().Subscribe([this] { OnVideoClickEvent(); }));
}

void RewardedMechanism::LoadCpRewarded() {
  if (cpRewardedInterval < 0) return;
  std::shared_ptr<Halvora::CrossPromo::IAd> ad = CrossPromoAds::Current().GetAd(AdUnit::Rewarded);
  if (ad && !std::dynamic_pointer_cast<Halvora::CrossPromo::Rewarded>(ad)) {
    ad->Destroy();  // of no use here, but it may hold what the service registered for it
    ad = nullptr;
  }
  if (!ad) {
    cpRewarded_.Release();
    return;
  }
  cpRewarded_.Hold(std::move(ad),
                   {
                       [this] { OnVideoClickEvent(); },
                       [this] { OnVideoDisplayEvent(lastPlacement); },
                       [this](std::shared_ptr<Halvora::CrossPromo::IAd> used, bool failed) {
                         StartRoutine(CpEnded(std::move(used), failed));
                       },
                   });
}

bool RewardedMechanism::TakeCpRewarded() {
  if (!cpRewarded_.held()) LoadCpRewarded();
  return cpRewarded_.held();
}

bool RewardedMechanism::IsCpRewardedReady() { return cpRewardedInterval >= 0 && TakeCpRewarded(); }

bool RewardedMechanism::IsRewardedReady(const std::string& placement) {
  if (IAdsProvider* provider = provider_.get()) return provider->IsVideoAvailable(placement);
  return IsCpRewardedReady();
}

bool RewardedMechanism::IsRewardedShowed() {
  IAdsProvider* provider = provider_.get();
  return provider != nullptr && provider->IsVideoShowed();
}

void RewardedMechanism::ShowRewarded(const std::string& placement) {
  lastPlacement = placement;
  // With an interval of 3, two provider shows bring the counter to 2, and the third request finds
  // 2 + 1 >= 3 and takes the cross-promotion advert. If none can be had, the request goes on to
  // the provider and the counter keeps growing, so the next request tries again.
  const bool crossPromoTurn = cpRewardedInterval >= 1 && normalAdsCounter + 1 >= cpRewardedInterval;
  if (crossPromoTurn && TakeCpRewarded()) {
    ShowCpRewarded();
    return;
  }
  IAdsProvider* provider = provider_.get();
  if (provider == nullptr || !provider->IsVideoAvailable(placement)) {
    if (cpRewardedInterval >= 0 && TakeCpRewarded()) {
      ShowCpRewarded();
    } else {
      StartRoutine(DelayedFailure(placement));
    }
    return;
  }
  ++normalAdsCounter;
  provider->ShowVideo(placement);
}

void RewardedMechanism::ShowCpRewarded() {
  normalAdsCounter = 0;
  cpRewarded_.ad()->Show();
}

// The placement is taken by value because the coroutine resumes after the caller's reference may
// have ended.
rv::Routine RewardedMechanism::DelayedFailure(std::string placement) {
  co_await rv::EndOfFrame();
  OnVideoFailEvent(placement);
}

rv::Routine RewardedMechanism::CpEnded(std::shared_ptr<Halvora::CrossPromo::IAd> ad, bool failed) {
  co_await rv::EndOfFrame();
  if (failed) {
    OnVideoFailEvent(lastPlacement);
  } else {
    const auto* rewarded = dynamic_cast<const Halvora::CrossPromo::Rewarded*>(ad.get());
    if (rewarded != nullptr && rewarded->GrantReward()) {
      OnVideoSuccessEvent();
    } else {
      OnVideoCanceledEvent();
    }
  }
  ad->Destroy();
  // A listener to the outcome may have requested another show and so loaded an advert already;
  // that one must stay.
  if (!cpRewarded_.held()) LoadCpRewarded();
}

}  // namespace sdk
