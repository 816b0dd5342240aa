/*
 * Puts an advert-mediation SDK behind two abstract classes, one for calls going in and one for
 * answers coming out. A caller fills a configuration struct, registers a listener and then issues
 * requests keyed by an ad unit id. Requests return nothing, so their outcome is learnt through
 * listener callbacks carrying an ad unit id, while the bool queries answer directly.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sdks/AdImpressionData.h"

namespace rv {

// The values are spelled out and not consecutive, so they cannot serve as array indexes.
enum class MoPubLogLevel { Debug = 20, Info = 30, None = 70 };

// One mediated network handed to the SDK at initialisation.
struct MoPubMediatedNetwork {
  std::string name;
  std::string adapterConfigurationClass;             // the Android adapter configuration class
  // Being a map, it holds one value per key and iterates in key order, not in the order of
  // insertion.
  std::map<std::string, std::string> configuration;  // adapter key -> value (credentials)
};

struct MoPubSdkConfiguration {
  std::string adUnitId;
  // Logging is off unless the caller chooses another level.
  MoPubLogLevel logLevel = MoPubLogLevel::None;
  std::vector<MoPubMediatedNetwork> mediatedNetworks;
};

enum class MoPubBannerPosition { BottomCenter };

// The MoPub SDK's callbacks. They always arrive later than the call that caused them, on the
// main thread. Every callback has an empty default.
class IMoPubListener {
 public:
  virtual ~IMoPubListener() = default;
  // The cast to void marks the parameter as used, which keeps the empty body free of warnings. As
  // the defaults are not pure, an override with a wrong signature still compiles unless it is
  // marked override, and its callback is then lost.
  virtual void OnSdkInitialized(const std::string& adUnitId) { (void)adUnitId; }
  virtual void OnImpressionTracked(const std::string& adUnitId, const AdImpressionData& data) {
    (void)adUnitId, (void)data;
  }
  virtual void OnRewardedVideoLoaded(const std::string& adUnitId) { (void)adUnitId; }
  virtual void OnRewardedVideoFailed(const std::string& adUnitId, const std::string& error) {
    (void)adUnitId, (void)error;
  }
  virtual void OnRewardedVideoShown(const std::string& adUnitId) { (void)adUnitId; }
  // The amount is a float, so a listener that grants whole units has to convert it. Reward and
  // close are separate callbacks, so neither should be inferred from the other.
  virtual void OnRewardedVideoReceivedReward(const std::string& adUnitId, const std::string& label,
                                             float amount) {
    (void)adUnitId, (void)label, (void)amount;
  }
  virtual void OnRewardedVideoClosed(const std::string& adUnitId) { (void)adUnitId; }
  virtual void OnRewardedVideoExpired(const std::string& adUnitId) { (void)adUnitId; }
  virtual void OnRewardedVideoFailedToPlay(const std::string& adUnitId, const std::string& error) {
    (void)adUnitId, (void)error;
  }
  virtual void OnInterstitialLoaded(const std::string& adUnitId) { (void)adUnitId; }
  virtual void OnInterstitialFailed(const std::string& adUnitId, const std::string& error) {
    (void)adUnitId, (void)error;
  }
  virtual void OnInterstitialDismissed(const std::string& adUnitId) { (void)adUnitId; }
  virtual void OnInterstitialShown(const std::string& adUnitId) { (void)adUnitId; }
  virtual void OnInterstitialClicked(const std::string& adUnitId) { (void)adUnitId; }
  virtual void OnInterstitialExpired(const std::string& adUnitId) { (void)adUnitId; }
  virtual void OnAdLoaded(const std::string& adUnitId, float height) {
    (void)adUnitId, (void)height;
  }
  virtual void OnAdFailed(const std::string& adUnitId, const std::string& error) {
    (void)adUnitId, (void)error;
  }
  virtual void OnAdClicked(const std::string& adUnitId) { (void)adUnitId; }
};

// The MoPub mediation SDK, as the provider uses it. Main thread only; the listener is not owned
// and must be cleared before it dies.
class IMoPubSdk {
 public:
  // Lies outside the real ranges of latitude (-90 to 90) and longitude (-180 to 180), so it cannot
  // collide with a true position.
  static constexpr double kNoLocation = 99999.0;  // latitude or longitude not given

  virtual ~IMoPubSdk() = default;
  virtual void SetListener(IMoPubListener* listener) = 0;
  virtual bool IsSdkInitialized() = 0;
  // Returns no result; completion shows through OnSdkInitialized or IsSdkInitialized.
  virtual void InitializeSdk(const MoPubSdkConfiguration& configuration) = 0;
  virtual void LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnitIds) = 0;
  virtual void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnitIds) = 0;
  virtual void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnitIds) = 0;
  virtual void GrantConsent() = 0;
  virtual void RevokeConsent() = 0;

  virtual void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                                     const std::string& userDataKeywords) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
  virtual void ShowInterstitialAd(const std::string& adUnitId) = 0;

  // Latitude and longitude are neighbouring doubles, so the compiler will not notice a swap.
  // Without a position, pass kNoLocation for them.
  virtual void RequestRewardedVideo(const std::string& adUnitId, const std::string& keywords,
                                    double latitude, double longitude,
                                    const std::string& customerId) = 0;
  virtual bool HasRewardedVideo(const std::string& adUnitId) = 0;
  virtual void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) = 0;

  virtual void RequestBanner(const std::string& adUnitId, MoPubBannerPosition position,
                             float maxWidth, float maxHeight, const std::string& keywords,
                             const std::string& userDataKeywords) = 0;
  virtual void ShowBanner(const std::string& adUnitId, bool show) = 0;
  virtual void DestroyBanner(const std::string& adUnitId) = 0;
};

}  // namespace rv
