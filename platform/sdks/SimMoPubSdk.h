#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdks/IMoPubSdk.h"
#include "platform/sdks/SimAdNetwork.h"

namespace rv {

// The MoPub SDK over the simulated advert network. The SDK reports itself initialised one pump
// after InitializeSdk; a loaded banner shows itself. It records what it was given so that tests
// can read it. Main thread only.
class SimMoPubSdk final : public IMoPubSdk {
 public:
  explicit SimMoPubSdk(std::shared_ptr<SimAdNetwork> network);
  ~SimMoPubSdk() override;
  SimMoPubSdk(const SimMoPubSdk&) = delete;
  SimMoPubSdk& operator=(const SimMoPubSdk&) = delete;

  // The first listener also takes the network's reports (one stand-in per process).
  void SetListener(IMoPubListener* listener) override;
  bool IsSdkInitialized() override { return initialized_; }
  void InitializeSdk(const MoPubSdkConfiguration& configuration) override;
  void LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnitIds) override;
  void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnitIds) override;
  void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnitIds) override;
  void GrantConsent() override { consent = true; }
  void RevokeConsent() override { consent = false; }

  void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                             const std::string& userDataKeywords) override;
  bool IsInterstitialReady(const std::string& adUnitId) override;
  void ShowInterstitialAd(const std::string& adUnitId) override;

  void RequestRewardedVideo(const std::string& adUnitId, const std::string& keywords,
                            double latitude, double longitude,
                            const std::string& customerId) override;
  bool HasRewardedVideo(const std::string& adUnitId) override;
  void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) override;

  void RequestBanner(const std::string& adUnitId, MoPubBannerPosition position, float maxWidth,
                     float maxHeight, const std::string& keywords,
                     const std::string& userDataKeywords) override;
  void ShowBanner(const std::string& adUnitId, bool show) override;
  void DestroyBanner(const std::string& adUnitId) override;

  SimAdNetwork& network() { return *network_; }

  std::optional<MoPubSdkConfiguration> configuration;
  std::vector<std::string> pluginUnits;  // in the order the plug-ins were loaded
  std::optional<bool> consent;
  double lastLatitude = 0.0, lastLongitude = 0.0;

 private:
  void OnNetworkEvent(const SimAdEvent& event);
  void OnInterstitialEvent(const SimAdEvent& event);
  void OnRewardedEvent(const SimAdEvent& event);
  void OnBannerEvent(const SimAdEvent& event);

  // Runs `work` after `seconds` on the network's timeline, unless this SDK is gone by then (the
  // network is shared and may outlive it).
  void Later(double seconds, std::function<void()> work);

  std::shared_ptr<SimAdNetwork> network_;
  std::shared_ptr<char> lifetime_ = std::make_shared<char>();
  bool attached_ = false;
  IMoPubListener* listener_ = nullptr;
  bool initialized_ = false;
  std::string units_[3];  // the last unit asked for, per format
};

}  // namespace rv
