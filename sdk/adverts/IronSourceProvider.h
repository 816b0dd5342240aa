#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdks/IIronSourceSdk.h"
#include "sdk/adverts/MediationProvider.h"

namespace sdk {

// The advert provider over the IronSource mediation SDK, on the facade's child
// "IronSourceProvider". The SDK reloads by itself, so there are no failure counters; capped
// placements are never ready and never shown. Main thread only.
class IronSourceProvider final : public MediationProvider, private rv::IIronSourceListener {
 public:
  static constexpr const char* kObjectName = "IronSourceProvider";
  static constexpr const char* AdMediationName = "IronSource";

  IronSourceProvider() : MediationProvider(AdMediationName) {}

  // Identifiers: the application key. The caching flag is not used: the first interstitial is
  // loaded after the end of the frame either way.
  void Initialize(const std::vector<std::string>& identifiers,
                  bool autoInterstitialCaching) override;
  // Applies a consent change to the SDK (SetConsent only stores the flag).
  void ChangeConsent(bool consent);
  void StartCachingInterstitial() override;
  bool IsInterstitialReady(const std::string& placement) override;
  void ShowAdWithLocation(const std::string& placement) override;
  bool IsVideoAvailable(const std::string& placement) override;
  void ShowVideo(const std::string& placement) override;
  void ShowBanner() override;
  void HideBanner() override;

  // The application's pause notice (from Quokit::ApplicationPauseEvent once initialized).
  void OnApplicationPause(bool paused);
  void OnDestroy() override;

  bool isBannerVisible = false;

 private:
  void SetSegment();
  void LoadInterstitial();
  void LoadBanner();
  void HideBannerView();

  // SDK callbacks.
  void OnImpressionSuccess(const rv::AdImpressionData& data) override;
  void OnSegmentReceived(const std::string& segment) override;
  void OnRewardedVideoAdOpened() override;
  void OnRewardedVideoAdRewarded(const std::string& placement) override;
  void OnRewardedVideoAdClosed() override;
  void OnRewardedVideoAvailabilityChanged(bool available) override;
  void OnRewardedVideoAdStarted() override;
  void OnRewardedVideoAdEnded() override;
  void OnRewardedVideoAdShowFailed(const std::string& error) override;
  void OnInterstitialAdReady() override;
  void OnInterstitialAdClosed() override;
  void OnInterstitialAdOpened() override;
  void OnInterstitialAdClicked() override;
  void OnInterstitialAdShowFailed(const std::string& error) override;
  void OnInterstitialAdLoadFailed(const std::string& error) override;
  void OnInterstitialAdShowSucceeded() override;
  void OnBannerAdLoaded() override;
  void OnBannerAdLoadFailed(const std::string& error) override;
  void OnBannerAdClicked() override;

  std::shared_ptr<rv::IIronSourceSdk> sdk_;
  rv::Subscription pauseNotice_;
};

}  // namespace sdk
