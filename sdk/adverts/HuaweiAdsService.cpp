/*
 * Plays a provider that never has an advert: readiness checks answer false, while loads and shows
 * run as routines that wait and then raise the matching failure event. Interstitial loads are
 * ignored until Initialize has run; shows do not depend on it.
 */
#include "sdk/adverts/HuaweiAdsService.h"

#include "framework/logging/Log.h"

namespace sdk {

// Call it before Initialize if the delay is to apply to the first video load.
void HuaweiAdsService::SetLoadDelays(double interstitialSeconds, double videoSeconds) {
  interstitialLoadDelay_ = interstitialSeconds;
  videoLoadDelay_ = videoSeconds;
}

void HuaweiAdsService::Initialize(const std::vector<std::string>& identifiers,
                                  bool autoInterstitialCaching) {
  (void)identifiers;
  if (initialized_) return;
  initialized_ = true;
  HLOG_INFO(
      "The Huawei advert service starts; this build has no Huawei advert SDK, so no advert fills");
  StartRoutine(LoadVideo());
  if (autoInterstitialCaching) StartCachingInterstitial();
}

void HuaweiAdsService::StartCachingInterstitial() {
  if (!initialized_ || loadingInterstitial_) return;
  StartRoutine(LoadInterstitial());
}

bool HuaweiAdsService::IsInterstitialReady(const std::string&) { return false; }

void HuaweiAdsService::ShowAdWithLocation(const std::string&) {
  StartRoutine(FailNextFrame(adFail_));
}

bool HuaweiAdsService::IsVideoAvailable(const std::string&) { return false; }

void HuaweiAdsService::ShowVideo(const std::string& placement) {
  StartRoutine(FailVideoNextFrame(placement));
}

void HuaweiAdsService::ShowBanner() { StartRoutine(FailNextFrame(bannerNotShown_)); }

void HuaweiAdsService::HideBanner() { bannerHide_.Raise(); }

rv::Routine HuaweiAdsService::LoadInterstitial() {
  loadingInterstitial_ = true;
  interstitialRequest_.Raise();
  co_await rv::WaitRealtime(interstitialLoadDelay_);
  // Cleared before the event so that a handler can start the next load from inside it;
  // StartCachingInterstitial ignores calls while the flag is set.
  loadingInterstitial_ = false;
  interstitialCacheFail_.Raise();
}

rv::Routine HuaweiAdsService::LoadVideo() {
  videoRequest_.Raise();
  co_await rv::WaitRealtime(videoLoadDelay_);
  videoCacheFail_.Raise();
}

rv::Routine HuaweiAdsService::FailNextFrame(rv::Event<>& event) {
  co_await rv::NextFrame();
  event.Raise();
}

// Takes the placement by value because the routine outlives the show call, and the caller's string
// may be gone by the next frame.
rv::Routine HuaweiAdsService::FailVideoNextFrame(std::string placement) {
  co_await rv::NextFrame();
  videoFail_.Raise(placement);
}

}  // namespace sdk
