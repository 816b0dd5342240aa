#pragma once

#include <map>
#include <string>

#include "platform/sdks/AdImpressionData.h"

namespace rv {

enum class IronSourceBannerSize { Smart };
enum class IronSourceBannerPosition { Bottom };

// The IronSource SDK's callbacks. They always arrive later than the call that caused them, on
// the main thread. Every callback has an empty default.
class IIronSourceListener {
 public:
  virtual ~IIronSourceListener() = default;
  virtual void OnImpressionSuccess(const AdImpressionData& data) { (void)data; }
  virtual void OnSegmentReceived(const std::string& segment) { (void)segment; }

  virtual void OnRewardedVideoAdOpened() {}
  virtual void OnRewardedVideoAdRewarded(const std::string& placement) { (void)placement; }
  virtual void OnRewardedVideoAdClosed() {}
  virtual void OnRewardedVideoAvailabilityChanged(bool available) { (void)available; }
  virtual void OnRewardedVideoAdStarted() {}
  virtual void OnRewardedVideoAdEnded() {}
  virtual void OnRewardedVideoAdShowFailed(const std::string& error) { (void)error; }

  virtual void OnInterstitialAdReady() {}
  virtual void OnInterstitialAdClosed() {}
  virtual void OnInterstitialAdOpened() {}
  virtual void OnInterstitialAdClicked() {}
  virtual void OnInterstitialAdShowFailed(const std::string& error) { (void)error; }
  virtual void OnInterstitialAdLoadFailed(const std::string& error) { (void)error; }
  virtual void OnInterstitialAdShowSucceeded() {}

  virtual void OnBannerAdLoaded() {}
  virtual void OnBannerAdLoadFailed(const std::string& error) { (void)error; }
  virtual void OnBannerAdClicked() {}
  virtual void OnBannerAdScreenPresented() {}
  virtual void OnBannerAdScreenDismissed() {}
  virtual void OnBannerAdLeftApplication() {}
};

// The IronSource mediation SDK, as the provider uses it. It loads rewarded videos by itself and
// reports their availability. Main thread only; the listener is not owned and must be cleared
// before it dies.
class IIronSourceSdk {
 public:
  virtual ~IIronSourceSdk() = default;
  virtual void SetListener(IIronSourceListener* listener) = 0;
  virtual void Init(const std::string& appKey) = 0;
  virtual void SetConsent(bool consent) = 0;
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  virtual void SetSegment(const std::map<std::string, std::string>& customValues) = 0;
  virtual void SetClientSideCallbacks(bool enabled) = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual bool IsInterstitialPlacementCapped(const std::string& placement) = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;

  virtual bool IsRewardedVideoAvailable() = 0;
  virtual bool IsRewardedVideoPlacementCapped(const std::string& placement) = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;

  virtual void LoadBanner(IronSourceBannerSize size, IronSourceBannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
};

}  // namespace rv
