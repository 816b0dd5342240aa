#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdks/IIronSourceSdk.h"
#include "platform/sdks/SimAdNetwork.h"

namespace rv {

// The IronSource SDK over the simulated advert network. Like the real SDK it loads rewarded
// videos by itself (from Init on, again after every show and, after a failed load, after
// kRewardedRetrySeconds) and reports their availability. It records what it was given so that
// tests can read it. Main thread only.
class SimIronSourceSdk final : public IIronSourceSdk {
 public:
  static constexpr double kRewardedRetrySeconds = 5.0;

  explicit SimIronSourceSdk(std::shared_ptr<SimAdNetwork> network);
  ~SimIronSourceSdk() override;
  SimIronSourceSdk(const SimIronSourceSdk&) = delete;
  SimIronSourceSdk& operator=(const SimIronSourceSdk&) = delete;

  // The first listener also takes the network's reports (one stand-in per process).
  void SetListener(IIronSourceListener* listener) override;
  void Init(const std::string& appKey) override;
  void SetConsent(bool given) override { consent = given; }
  void SetMetaData(const std::string& key, const std::string& value) override {
    metaData[key] = value;
  }
  void SetSegment(const std::map<std::string, std::string>& customValues) override;
  void SetClientSideCallbacks(bool enabled) override { clientSideCallbacks = enabled; }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

  void LoadInterstitial() override { network_->Load(SimAdFormat::Interstitial); }
  bool IsInterstitialReady() override { return network_->IsLoaded(SimAdFormat::Interstitial); }
  bool IsInterstitialPlacementCapped(const std::string& placement) override {
    return network_->IsCapped(placement);
  }
  void ShowInterstitial(const std::string& placement) override;

  bool IsRewardedVideoAvailable() override { return network_->IsLoaded(SimAdFormat::Rewarded); }
  bool IsRewardedVideoPlacementCapped(const std::string& placement) override {
    return network_->IsCapped(placement);
  }
  void ShowRewardedVideo(const std::string& placement) override;

  void LoadBanner(IronSourceBannerSize size, IronSourceBannerPosition position) override;
  void DisplayBanner() override { network_->SetBannerVisible(true); }
  void HideBanner() override { network_->SetBannerVisible(false); }
  void DestroyBanner() override { network_->DestroyBanner(); }

  SimAdNetwork& network() { return *network_; }

  int initCalls = 0;
  bool appKeyGiven = false;  // Init had a non-empty key (the key itself is not kept)
  std::optional<bool> consent;
  bool clientSideCallbacks = false;
  std::map<std::string, std::string> metaData;
  std::optional<std::map<std::string, std::string>> segment;
  std::vector<bool> pauses;

 private:
  void OnNetworkEvent(const SimAdEvent& event);
  void OnInterstitialEvent(const SimAdEvent& event);
  void OnRewardedEvent(const SimAdEvent& event);
  void OnBannerEvent(const SimAdEvent& event);
  void ReloadRewarded(double afterSeconds);

  // Runs `work` after `seconds` on the network's timeline, unless this SDK is gone by then (the
  // network is shared and may outlive it).
  void Later(double seconds, std::function<void()> work);

  std::shared_ptr<SimAdNetwork> network_;
  std::shared_ptr<char> lifetime_ = std::make_shared<char>();
  bool attached_ = false;
  IIronSourceListener* listener_ = nullptr;
};

}  // namespace rv
