/*
 * Drives the IronSource SDK for interstitials, rewarded videos and the banner, and turns its
 * listener callbacks into the provider's events. Initialize must run first, as it fetches the SDK;
 * without one, requests do nothing or report failure. Requests set flags that say a load or a show
 * is under way, and the callbacks clear them, which keeps loads from overlapping and a show from
 * being reported as ended twice. Rewarded shows are handed to methods inherited from
 * MediationProvider, while interstitial and banner state is kept here.
 */
#include "sdk/adverts/IronSourceProvider.h"

#include "framework/logging/Log.h"
#include "sdk/Quokit.h"
#include "sdk/adverts/AdImpressionTracker.h"
#include "sdk/adverts/AdvertKeys.h"
#include "sdk/adverts/AdvertPlatform.h"
#include "sdk/adverts/IronSourceSegment.h"
#include "sdk/adverts/LogText.h"

namespace sdk {

void IronSourceProvider::Initialize(const std::vector<std::string>& identifiers, bool) {
  HLOG_INFO("START Init IronSource");
  CreateImpressionTracker();
  sdk_ = AdvertPlatform::Current().ironSource;
  if (!sdk_) {
    HLOG_ERROR("IronSource is not available in this build; no adverts are shown");
    return;
  }
  // Segment, listener and consent are in place before Init, so the SDK starts with them and a
  // callback during Init already finds its listener.
  SetSegment();
  sdk_->SetClientSideCallbacks(true);
  sdk_->SetListener(this);
  pauseNotice_ = Quokit::ApplicationPauseEvent().Subscribe(
      [this](bool paused) { OnApplicationPause(paused); });
  isBannerCached = false;
  ChangeConsent(consent);
  sdk_->Init(identifiers.empty() ? std::string() : identifiers.front());
  RunAfterEndOfFrame([this] { LoadInterstitial(); });
  HLOG_INFO("END Init IronSource");
}

// The pause subscription and the SDK's listener pointer both lead to this object, so both are cut
// before it goes.
void IronSourceProvider::OnDestroy() {
  pauseNotice_.Reset();
  if (sdk_) sdk_->SetListener(nullptr);
}

void IronSourceProvider::SetSegment() { sdk_->SetSegment(IronSourceSegment::Build()); }

void IronSourceProvider::OnSegmentReceived(const std::string& segment) {
  HLOG_INFO("IronSourceProvider :: onSegmentReceivedEvent :: " + LogText::Escape(segment));
}

void IronSourceProvider::ChangeConsent(bool given) {
  if (!sdk_) return;
  if (given) SendAudienceNetworkOptions();
  consent = given;
  sdk_->SetConsent(given);
  // The flag is the reverse of consent: consent given sends "false".
  sdk_->SetMetaData("do_not_sell", given ? "false" : "true");
}

void IronSourceProvider::OnApplicationPause(bool paused) {
  if (sdk_) sdk_->OnApplicationPause(paused);
}

// Interstitials.

void IronSourceProvider::LoadInterstitial() {
  // One load at a time: the flag is set before the SDK call, so a callback that arrives during the
  // call can clear it, and it stays set until the load succeeds or fails.
  if (!sdk_ || whileCachingInterstitial) return;
  HLOG_INFO("IronSourceProvider :: LoadInterstitial");
  interstitialRequest_.Raise();
  whileCachingInterstitial = true;
  sdk_->LoadInterstitial();
}

// Asking also keeps the cache filled: when nothing is loaded, a load begins and the answer is
// false for now. A capped placement starts a load as well, since the advert is not tied to a
// placement and can serve another one.
bool IronSourceProvider::IsInterstitialReady(const std::string& placement) {
  if (!sdk_) return false;
  if (sdk_->IsInterstitialPlacementCapped(placement)) {
    if (!sdk_->IsInterstitialReady()) LoadInterstitial();
    return false;
  }
  if (sdk_->IsInterstitialReady()) return true;
  LoadInterstitial();
  return false;
}

void IronSourceProvider::ShowAdWithLocation(const std::string& placement) {
  if (!sdk_ || isAdShow) return;
  if (!sdk_->IsInterstitialPlacementCapped(placement) && sdk_->IsInterstitialReady()) {
    lastInterstitialPlacement = placement;
    // Set before the SDK call, so that a close or failure reported during it is not ignored.
    isAdShow = true;
    sdk_->ShowInterstitial(placement);
    return;
  }
  LoadInterstitial();
  isAdShow = false;
}

void IronSourceProvider::StartCachingInterstitial() {
  if (sdk_ && !sdk_->IsInterstitialReady()) LoadInterstitial();
}

void IronSourceProvider::OnInterstitialAdReady() {
  whileCachingInterstitial = false;
  interstitialCached_.Raise();
}

void IronSourceProvider::OnInterstitialAdLoadFailed(const std::string&) {
  whileCachingInterstitial = false;
  interstitialCacheFail_.Raise();
}

void IronSourceProvider::OnInterstitialAdOpened() {
  interstitialDisplay_.Raise(lastInterstitialPlacement);
}

void IronSourceProvider::OnInterstitialAdClicked() {
  HLOG_INFO("IronSourceProvider :: OnInterstitialAdClicked");
  interstitialClicked_.Raise();
}

void IronSourceProvider::OnInterstitialAdShowSucceeded() {
  HLOG_INFO("IronSourceProvider :: OnInterstitialAdShowSucceeded");
}

void IronSourceProvider::OnInterstitialAdClosed() {
  HLOG_INFO("IronSourceProvider :: OnInterstitialAdClosed");
  // Whichever of close and show failure comes first ends the show; the other finds the flag
  // cleared and raises nothing. Clearing it before the event lets a listener request the next show
  // at once.
  if (!isAdShow) return;
  isAdShow = false;
  endOfAd_.Raise();
  LoadInterstitial();
}

void IronSourceProvider::OnInterstitialAdShowFailed(const std::string&) {
  if (!isAdShow) return;
  isAdShow = false;
  adFail_.Raise();
  LoadInterstitial();
}

// Rewarded videos.

bool IronSourceProvider::IsVideoAvailable(const std::string& placement) {
  return sdk_ && sdk_->IsRewardedVideoAvailable() &&
         !sdk_->IsRewardedVideoPlacementCapped(placement);
}

void IronSourceProvider::ShowVideo(const std::string& placement) {
  HLOG_INFO("IronSourceProvider :: ShowVideoForCoin :: " + placement);
  lastRewardedPlacement = placement;
  if (IsVideoAvailable(placement)) {
    // The show is begun before the SDK call, so callbacks that arrive during the call find it
    // already under way.
    BeginRewardedShow();
    sdk_->ShowRewardedVideo(placement);
    HLOG_INFO("IronSourceProvider :: showRewardedVideo OK");
    return;
  }
  HLOG_INFO("IronSourceProvider :: showRewardedVideo FAIL");
  FailVideoAfterEndOfFrame(placement);
}

void IronSourceProvider::OnRewardedVideoAvailabilityChanged(bool available) {
  HLOG_INFO(std::string("IronSourceProvider :: VideoAvailabilityChangedEvent :: ") +
            (available ? "True" : "False"));
  if (available) {
    OnVideoCachedSuccessfulEvent();
  } else {
    OnVideoCachedFailEvent();
  }
}

void IronSourceProvider::OnRewardedVideoAdOpened() {
  HLOG_INFO("IronSourceProvider :: RewardedVideoAdOpenedEvent");
  OnVideoDisplayEvent();
}

void IronSourceProvider::OnRewardedVideoAdRewarded(const std::string& placement) {
  HLOG_INFO("IronSourceProvider :: RewardedVideoAdRewardedEvent :: " + LogText::Escape(placement));
  OnRewardGranted();
}

void IronSourceProvider::OnRewardedVideoAdClosed() {
  HLOG_INFO("IronSourceProvider :: RewardedVideoAdClosedEvent");
  OnRewardedClosed(false);
}

void IronSourceProvider::OnRewardedVideoAdShowFailed(const std::string&) {
  HLOG_INFO("IronSourceProvider :: VideoFailEvent");
  OnRewardedFailedToPlay();
}

void IronSourceProvider::OnRewardedVideoAdStarted() {
  HLOG_INFO("IronSourceProvider :: RewardedVideoAdStartedEvent");
}
void IronSourceProvider::OnRewardedVideoAdEnded() {
  HLOG_INFO("IronSourceProvider :: RewardedVideoAdEndedEvent");
}

// Banner.

void IronSourceProvider::ShowBanner() {
  if (!sdk_ || isBannerCaching) return;
  bannerShowed = true;
  if (isBannerCached) {
    isBannerVisible = true;
    bannerShow_.Raise();
    sdk_->DisplayBanner();
    return;
  }
  LoadBanner();
}

// Does not test sdk_: ShowBanner has done so, and the retry follows a callback from the SDK
// itself.
void IronSourceProvider::LoadBanner() {
  isBannerCaching = true;
  isBannerCached = false;
  sdk_->LoadBanner(rv::IronSourceBannerSize::Smart, rv::IronSourceBannerPosition::Bottom);
}

void IronSourceProvider::OnBannerAdLoaded() {
  bannerShow_.Raise();
  isBannerCached = true;
  isBannerVisible = true;
  isBannerCaching = false;
  // HideBanner during the load has cleared bannerShowed. The banner is then hidden but stays
  // cached, so a later ShowBanner displays it without another load.
  if (bannerShowed) {
    bannerShow_.Raise();
  } else {
    HideBannerView();
  }
}

void IronSourceProvider::OnBannerAdLoadFailed(const std::string&) {
  sdk_->DestroyBanner();
  isBannerCaching = false;
  bannerNotShown_.Raise();
  // The retry waits for the end of the frame instead of starting a new load inside the SDK's
  // failure callback.
  if (bannerShowed) RunAfterEndOfFrame([this] { LoadBanner(); });
}

void IronSourceProvider::OnBannerAdClicked() { bannerClick_.Raise(AdMediationName); }

void IronSourceProvider::HideBannerView() {
  isBannerVisible = false;
  sdk_->HideBanner();
  RunAfterEndOfFrame([this] {
    HLOG_INFO("IronSourceProvider OnBannerHide");
    bannerHide_.Raise();
  });
}

void IronSourceProvider::HideBanner() {
  if (!sdk_) return;
  // There is no banner to hide yet. Clearing the flag makes OnBannerAdLoaded hide the banner on
  // arrival and stops OnBannerAdLoadFailed from scheduling a retry.
  if (isBannerCaching) {
    bannerShowed = false;
    return;
  }
  if (isBannerCached) HideBannerView();
}

// Impressions.

void IronSourceProvider::OnImpressionSuccess(const rv::AdImpressionData& data) {
  // The parameter switches off the tracker alone; the impression event is logged either way. The
  // comparison is exact, so "true" in small letters leaves tracking on.
  if (Quokit::GetParameter(AdvertKeys::kDisableImpressionsIronSource) != "TRUE") {
    if (AdImpressionTracker* tracker = impressionTracker())
      tracker->TrackImpression(data.raw, AdMediationName, data.revenue);
  }
  LogImpressionEvent(data, "ironSource", "USD");
}

}  // namespace sdk
