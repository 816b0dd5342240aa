#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdks/IMoPubSdk.h"
#include "sdk/adverts/MediationProvider.h"

namespace sdk {

// The advert provider over the MoPub mediation SDK, on the facade's child "MoPubProvider".
// Nothing works before the SDK reports itself initialised: readiness checks answer false and
// start no load, show calls do nothing. Load failures are retried after failCount x 2 seconds of
// real time, without limit. Raises every provider event except VideoClickEvent. Main thread only.
class MoPubProvider final : public MediationProvider, private rv::IMoPubListener {
 public:
  static constexpr const char* kObjectName = "MoPubProvider";
  static constexpr const char* AdMediationName = "MoPub";
  static constexpr float kBannerMaxWidth = 320.0f;
  static constexpr float kBannerMaxHeight = 50.0f;

  MoPubProvider() : MediationProvider(AdMediationName) {}

  // Identifiers: rewarded unit, interstitial unit, banner unit.
  void Initialize(const std::vector<std::string>& identifiers,
                  bool autoInterstitialCaching) override;
  void StartCachingInterstitial() override;
  bool IsInterstitialReady(const std::string& placement) override;
  void ShowAdWithLocation(const std::string& placement) override;
  bool IsVideoAvailable(const std::string& placement) override;
  void ShowVideo(const std::string& placement) override;
  void ShowBanner() override;
  void HideBanner() override;

  void OnDestroy() override;

  std::string rewardedId, interstitialId, bannerId;
  bool autoInterstitialCaching = false;
  bool whileVideoCaching = false;
  std::int32_t videoFailCount = 0;
  std::int32_t interstitialFailCoint = 0;

 private:
  bool SdkReady() const;
  void LoadInterstitial();
  void LoadRewarded();
  void LoadBanner();
  void HideBannerView();
  bool HasVideo();
  rv::Routine LoadAdAfterFail(bool rewarded);

  // SDK callbacks.
  void OnSdkInitialized(const std::string& adUnitId) override;
  void OnImpressionTracked(const std::string& adUnitId, const rv::AdImpressionData& data) override;
  void OnRewardedVideoLoaded(const std::string& adUnitId) override;
  void OnRewardedVideoFailed(const std::string& adUnitId, const std::string& error) override;
  void OnRewardedVideoShown(const std::string& adUnitId) override;
  void OnRewardedVideoReceivedReward(const std::string& adUnitId, const std::string& label,
                                     float amount) override;
  void OnRewardedVideoClosed(const std::string& adUnitId) override;
  void OnRewardedVideoExpired(const std::string& adUnitId) override;
  void OnRewardedVideoFailedToPlay(const std::string& adUnitId, const std::string& error) override;
  void OnInterstitialLoaded(const std::string& adUnitId) override;
  void OnInterstitialFailed(const std::string& adUnitId, const std::string& error) override;
  void OnInterstitialDismissed(const std::string& adUnitId) override;
  void OnInterstitialShown(const std::string& adUnitId) override;
  void OnInterstitialClicked(const std::string& adUnitId) override;
  void OnInterstitialExpired(const std::string& adUnitId) override;
  void OnAdLoaded(const std::string& adUnitId, float height) override;
  void OnAdFailed(const std::string& adUnitId, const std::string& error) override;
  void OnAdClicked(const std::string& adUnitId) override;

  std::shared_ptr<rv::IMoPubSdk> sdk_;
};

}  // namespace sdk
