/*
 * Connects the MoPub SDK's callbacks to the provider events and to the next load of each advert
 * format. Initialize registers the listener and starts the SDK, and OnSdkInitialized then passes
 * on the consent and starts the first loads. For each format a flag marks a running request, and
 * the callbacks that end the request clear it. Rewarded shows go through the base class, which
 * decides their outcome, while interstitial and banner events are raised here directly.
 */
#include "sdk/adverts/MoPubProvider.h"

#include "framework/logging/Log.h"
#include "sdk/SdkPlatform.h"
#include "sdk/adverts/AdImpressionTracker.h"
#include "sdk/adverts/AdvertPlatform.h"
#include "sdk/adverts/MoPubConfiguration.h"

namespace sdk {
namespace {
// A short list is accepted: with two identifiers bannerId becomes an empty string.
std::string Item(const std::vector<std::string>& identifiers, std::size_t index) {
  return index < identifiers.size() ? identifiers[index] : std::string();
}
}  // namespace

bool MoPubProvider::SdkReady() const { return sdk_ && sdk_->IsSdkInitialized(); }

void MoPubProvider::Initialize(const std::vector<std::string>& identifiers, bool autoCaching) {
  HLOG_INFO("START Init MoPub");
  CreateImpressionTracker();
  rewardedId = Item(identifiers, 0);
  interstitialId = Item(identifiers, 1);
  bannerId = Item(identifiers, 2);
  autoInterstitialCaching = autoCaching;
  sdk_ = AdvertPlatform::Current().moPub;
  if (!sdk_) {
    HLOG_ERROR("MoPub is not available in this build; no adverts are shown");
    return;
  }
  // The listener is set before InitializeSdk so that OnSdkInitialized, which starts the first
  // loads, cannot be missed.
  sdk_->SetListener(this);
  // Consent is read here and again in OnSdkInitialized, so SetConsent has to be called before
  // Initialize.
  if (consent) SendAudienceNetworkOptions();
  if (const auto& attribution = SdkPlatform::Current().attribution)
    attribution->StartAdRevenue(AdMediationName);
  sdk_->LoadBannerPluginsForAdUnits({bannerId});
  sdk_->LoadInterstitialPluginsForAdUnits({interstitialId});
  sdk_->LoadRewardedVideoPluginsForAdUnits({rewardedId});
  sdk_->InitializeSdk(MoPubConfiguration::Build(rewardedId));
  HLOG_INFO("END Init MoPub");
}

void MoPubProvider::OnDestroy() {
  // The SDK holds a plain pointer to this component, which must be cleared before the component
  // goes away.
  if (sdk_) sdk_->SetListener(nullptr);
}

void MoPubProvider::OnSdkInitialized(const std::string&) {
  if (consent) {
    sdk_->GrantConsent();
  } else {
    sdk_->RevokeConsent();
  }
  // Without automatic caching the first interstitial load waits for StartCachingInterstitial, a
  // readiness check or a show call.
  if (autoInterstitialCaching) RunAfterEndOfFrame([this] { LoadInterstitial(); });
  LoadRewarded();
}

// Interstitials.

void MoPubProvider::LoadInterstitial() {
  // One request runs at a time. A callback has to clear the flag before the next load can start.
  if (!SdkReady() || whileCachingInterstitial) return;
  interstitialRequest_.Raise();
  whileCachingInterstitial = true;
  sdk_->RequestInterstitialAd(interstitialId, "", "");
}

bool MoPubProvider::IsInterstitialReady(const std::string&) {
  if (!SdkReady()) return false;
  if (sdk_->IsInterstitialReady(interstitialId)) return true;
  // A negative answer also starts a load, so a caller that keeps asking will find an advert later.
  LoadInterstitial();
  return false;
}

void MoPubProvider::ShowAdWithLocation(const std::string& placement) {
  if (!SdkReady() || isAdShow) return;
  if (sdk_->IsInterstitialReady(interstitialId)) {
    lastInterstitialPlacement = placement;
    // Set before the SDK call because OnInterstitialFailed and OnInterstitialDismissed use this
    // flag to tell a show from a load.
    isAdShow = true;
    sdk_->ShowInterstitialAd(interstitialId);
    return;
  }
  LoadInterstitial();
}

void MoPubProvider::StartCachingInterstitial() {
  if (SdkReady() && !sdk_->IsInterstitialReady(interstitialId)) LoadInterstitial();
}

void MoPubProvider::OnInterstitialLoaded(const std::string&) {
  whileCachingInterstitial = false;
  interstitialFailCoint = 0;
  interstitialCached_.Raise();
}

void MoPubProvider::OnInterstitialFailed(const std::string&, const std::string&) {
  // The SDK reports load and show failures through the same callback. A failed show loads the next
  // advert at once, while a failed load is retried after a delay.
  if (isAdShow) {
    isAdShow = false;
    adFail_.Raise();
    LoadInterstitial();
    return;
  }
  whileCachingInterstitial = false;
  interstitialCacheFail_.Raise();
  // Another caller may start a load during the delay; the delayed attempt then stops at the
  // caching flag.
  StartRoutine(LoadAdAfterFail(false));
}

void MoPubProvider::OnInterstitialDismissed(const std::string&) {
  // Without a running show this counts as a failed load, and no retry is started.
  if (isAdShow) {
    isAdShow = false;
    endOfAd_.Raise();
    LoadInterstitial();
    return;
  }
  whileCachingInterstitial = false;
  interstitialCacheFail_.Raise();
}

void MoPubProvider::OnInterstitialShown(const std::string&) {
  interstitialDisplay_.Raise(lastInterstitialPlacement);
}
void MoPubProvider::OnInterstitialClicked(const std::string&) { interstitialClicked_.Raise(); }
void MoPubProvider::OnInterstitialExpired(const std::string&) {
  whileCachingInterstitial = false;
  LoadInterstitial();
}

rv::Routine MoPubProvider::LoadAdAfterFail(bool rewarded) {
  std::int32_t& failCount = rewarded ? videoFailCount : interstitialFailCoint;
  // The delay uses the count from before this failure: the first retry waits 0 seconds, the second
  // 2 and the third 4. A successful load sets the count back to 0.
  co_await rv::WaitRealtime(failCount * 2.0);
  ++failCount;
  if (rewarded) {
    LoadRewarded();
  } else {
    LoadInterstitial();
  }
}

// Rewarded videos.

void MoPubProvider::LoadRewarded() {
  // Unlike LoadInterstitial this raises no request event; BeginRewardedShow raises it when a show
  // starts.
  if (!SdkReady() || whileVideoCaching) return;
  whileVideoCaching = true;
  sdk_->RequestRewardedVideo(rewardedId, "", rv::IMoPubSdk::kNoLocation, rv::IMoPubSdk::kNoLocation,
                             "");
}

bool MoPubProvider::HasVideo() {
  // Uses sdk_ unchecked, so callers must test SdkReady first, as both do.
  if (sdk_->HasRewardedVideo(rewardedId)) return true;
  LoadRewarded();
  return false;
}

bool MoPubProvider::IsVideoAvailable(const std::string&) { return SdkReady() && HasVideo(); }

void MoPubProvider::ShowVideo(const std::string& placement) {
  if (!SdkReady()) return;
  lastRewardedPlacement = placement;
  if (!HasVideo()) {
    // The show never began, so the persistent counter is untouched. HasVideo has already asked for
    // a new video.
    FailVideoAfterEndOfFrame(placement);
    return;
  }
  // The bookkeeping must be open before the SDK call, so that the callbacks of this show find it.
  BeginRewardedShow();
  sdk_->ShowRewardedVideo(rewardedId, "");
}

void MoPubProvider::OnRewardedVideoLoaded(const std::string&) {
  whileVideoCaching = false;
  videoFailCount = 0;
  OnVideoCachedSuccessfulEvent();
}

void MoPubProvider::OnRewardedVideoFailed(const std::string&, const std::string&) {
  whileVideoCaching = false;
  OnVideoCachedFailEvent();
  StartRoutine(LoadAdAfterFail(true));
}

void MoPubProvider::OnRewardedVideoShown(const std::string&) { OnVideoDisplayEvent(); }

void MoPubProvider::OnRewardedVideoReceivedReward(const std::string&, const std::string&, float) {
  OnRewardGranted();
}

void MoPubProvider::OnRewardedVideoClosed(const std::string&) {
  // The next load starts at the end of the frame, before the one-second wait for the outcome, and
  // also when the show had already failed.
  OnRewardedClosed(true, [this] { LoadRewarded(); });
}

void MoPubProvider::OnRewardedVideoExpired(const std::string&) {
  whileVideoCaching = false;
  LoadRewarded();
}

void MoPubProvider::OnRewardedVideoFailedToPlay(const std::string&, const std::string&) {
  OnRewardedFailedToPlay();
}

// Banner.

void MoPubProvider::ShowBanner() {
  if (!SdkReady() || isBannerCaching) return;
  // Records that the banner is wanted; OnAdLoaded reads it when the load ends.
  bannerShowed = true;
  if (!isBannerCached) {
    LoadBanner();
    return;
  }
  bannerShow_.Raise();
  sdk_->ShowBanner(bannerId, true);
}

void MoPubProvider::LoadBanner() {
  if (!SdkReady()) return;
  isBannerCaching = true;
  isBannerCached = false;
  sdk_->RequestBanner(bannerId, rv::MoPubBannerPosition::BottomCenter, kBannerMaxWidth,
                      kBannerMaxHeight, "", "");
}

void MoPubProvider::OnAdLoaded(const std::string&, float) {
  bannerShow_.Raise();
  isBannerCached = true;
  isBannerCaching = false;
  // HideBanner may have withdrawn the wish during the load, and the banner that arrives is then
  // hidden.
  if (!bannerShowed) {
    HideBannerView();
  } else {
    bannerShow_.Raise();
  }
}

void MoPubProvider::OnAdFailed(const std::string&, const std::string&) {
  sdk_->DestroyBanner(bannerId);
  isBannerCached = false;
  isBannerCaching = false;
  bannerNotShown_.Raise();
  // The banner retry waits only for the end of the frame and uses no failure count. It runs only
  // while the banner is wanted.
  if (bannerShowed) RunAfterEndOfFrame([this] { LoadBanner(); });
}

void MoPubProvider::OnAdClicked(const std::string&) { bannerClick_.Raise(AdMediationName); }

void MoPubProvider::HideBannerView() {
  if (!SdkReady()) return;
  // Hiding leaves isBannerCached set, so a later ShowBanner can show the same banner without a new
  // request.
  sdk_->ShowBanner(bannerId, false);
  RunAfterEndOfFrame([this] { bannerHide_.Raise(); });
}

void MoPubProvider::HideBanner() {
  if (!SdkReady()) return;
  // Nothing can be hidden yet during a load, so only the wish is withdrawn.
  if (isBannerCaching) {
    bannerShowed = false;
    return;
  }
  if (isBannerCached) HideBannerView();
}

// Impressions.

void MoPubProvider::OnImpressionTracked(const std::string&, const rv::AdImpressionData& data) {
  if (AdImpressionTracker* tracker = impressionTracker())
    tracker->TrackImpression(data.raw, AdMediationName, data.revenue);
  LogImpressionEvent(data, AdMediationName, data.currency);
}

}  // namespace sdk
