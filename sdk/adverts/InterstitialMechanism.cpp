/*
 * Serves interstitial requests from the provider or from a cross-promotion advert and passes the
 * outcome of both on through the same events. The configured interval steers the choice:
 * ShowInterstitial compares it with the number of provider shows since the last cross-promotion
 * show. The cross-promotion advert waits in a slot that is also filled on demand, so asking
 * whether one is ready may itself load it.
 */
#include "sdk/adverts/InterstitialMechanism.h"

#include "framework/crosspromo/ICrossPromoAds.h"
#include "sdk/FirebaseRemoteConfig.h"
#include "sdk/Quokit.h"
#include "sdk/adverts/AdConfigNumbers.h"
#include "sdk/adverts/AdvertKeys.h"

namespace sdk {

using Halvora::CrossPromo::AdUnit;
using Halvora::CrossPromo::CrossPromoAds;

void InterstitialMechanism::Initialize() {
  GetConfiguration();
  const rv::Ref<InterstitialMechanism> self(this);
  fetchSubscription_ =
      FirebaseRemoteConfig::FirebaseRemoteConfigFetchedSuccessfulEvent().Subscribe([self] {
        if (InterstitialMechanism* mechanism = self.get()) mechanism->GetConfiguration();
      });
}

void InterstitialMechanism::GetConfiguration() {
  const std::string text = Quokit::GetParameter(AdvertKeys::kRuveInterstitialInterval);
  // Without a text the current interval stays; a text that ParseInt cannot read gives -1, which
  // switches cross-promotion off.
  if (text.empty()) return;
  cpInterstitialInterval = AdConfigNumbers::ParseInt(text).value_or(-1);
  if (cpInterstitialInterval < 0) {
    cpInterstitial_.Release();  // a held advert must not make the mechanism report ready
  } else if (cpInterstitialInterval > 0 && !cpInterstitial_.held()) {
    LoadCpInterstitial();
  }
}

void InterstitialMechanism::SetAdsProvider(IAdsProvider* provider) {
  // The flag decides, not the handle: a second provider is refused even if provider_.get() has
  // become null. A null argument does not use up the one chance.
  if (providerSet_ || provider == nullptr) return;
  providerSet_ = true;
  provider_ = provider->Handle();
  providerSubscriptions_.push_back(provider->EndOfAdEvent().Subscribe([this] { close_.Raise(); }));
  providerSubscriptions_.push_back(
      provider->InterstitialClickedEvent().Subscribe([this] { click_.Raise(); }));
  providerSubscriptions_.push_back(provider->InterstitialDisplayEvent().Subscribe(
      [this](const std::string& placement) { display_.Raise(placement); }));
  providerSubscriptions_.push_back(provider->AdFailEvent().Subscribe([this] { fail_.Raise(); }));
}

void InterstitialMechanism::LoadCpInterstitial() {
  if (cpInterstitialInterval < 0) return;
  std::shared_ptr<Halvora::CrossPromo::IAd> ad =
      CrossPromoAds::Current().GetAd(AdUnit::Interstitial);
  if (!ad) return;
  cpInterstitial_.Hold(std::move(ad),
                       {
                           [this] { click_.Raise(); },
                           [this] { display_.Raise(lastPlacement); },
                           [this](std::shared_ptr<Halvora::CrossPromo::IAd> used, bool failed) {
                             StartRoutine(CpEnded(std::move(used), failed));
                           },
                       });
}

bool InterstitialMechanism::TakeCpInterstitial() {
  if (!cpInterstitial_.held()) LoadCpInterstitial();
  return cpInterstitial_.held();
}

bool InterstitialMechanism::IsCpInterstitalReady() {
  return cpInterstitialInterval >= 0 && TakeCpInterstitial();
}

bool InterstitialMechanism::IsInterstitialReady(const std::string& placement) {
  IAdsProvider* provider = provider_.get();
  if (provider && provider->IsInterstitialReady(placement)) return true;
  return IsCpInterstitalReady();
}

void InterstitialMechanism::ShowInterstitial(const std::string& placement) {
  lastPlacement = placement;
  // With an interval of 3, two provider shows raise the counter to 2, and the third request finds
  // 2 + 1 >= 3 and tries cross-promotion. If no advert can be had, the counter stays up, so the
  // next request tries again.
  const bool crossPromoTurn =
      cpInterstitialInterval >= 1 && normalAdsCounter + 1 >= cpInterstitialInterval;
  if (crossPromoTurn && TakeCpInterstitial()) {
    ShowCpInterstitial();
    return;
  }
  if (IAdsProvider* provider = provider_.get();
      provider && provider->IsInterstitialReady(placement)) {
    ++normalAdsCounter;
    provider->ShowAdWithLocation(placement);
    return;
  }
  if (cpInterstitialInterval >= 0 && TakeCpInterstitial()) {
    ShowCpInterstitial();
    return;
  }
  StartRoutine(DelayedFailure());
}

// Needs a held advert. The counter restarts for a fallback show too, not just for one whose turn
// had come.
void InterstitialMechanism::ShowCpInterstitial() {
  normalAdsCounter = 0;
  cpInterstitial_.ad()->Show();
}

void InterstitialMechanism::StartCachingInterstitial() {
  if (IAdsProvider* provider = provider_.get()) provider->StartCachingInterstitial();
}

rv::Routine InterstitialMechanism::DelayedFailure() {
  co_await rv::EndOfFrame();
  fail_.Raise();
}

// Takes the advert by value, so the coroutine keeps it alive across the wait. It is destroyed
// before the listeners hear of the end.
rv::Routine InterstitialMechanism::CpEnded(std::shared_ptr<Halvora::CrossPromo::IAd> ad,
                                           bool failed) {
  co_await rv::EndOfFrame();
  ad->Destroy();
  if (failed) {
    fail_.Raise();
  } else {
    close_.Raise();
  }
}

}  // namespace sdk
