#include "platform/sdks/SimMoPubSdk.h"

#include <utility>

namespace rv {
namespace {
// Reported with each loaded banner, because RequestBanner ignores the maximum width and height it
// receives.
constexpr float kBannerHeight = 50.0f;
}

SimMoPubSdk::SimMoPubSdk(std::shared_ptr<SimAdNetwork> network) : network_(std::move(network)) {}

SimMoPubSdk::~SimMoPubSdk() {
  // Removes the callback that captured `this`, but only if this object installed it.
  if (attached_) network_->SetListener({});
}

void SimMoPubSdk::Later(double seconds, std::function<void()> work) {
  // Once lifetime_ is destroyed with this object, the weak reference expires and queued work is
  // dropped, so it never runs on a dead `this`.
  network_->After(seconds, [alive = std::weak_ptr<char>(lifetime_), work = std::move(work)] {
    if (!alive.expired()) work();
  });
}

void SimMoPubSdk::SetListener(IMoPubListener* listener) {
  listener_ = listener;
  // The network subscription is made once. Replacing the listener later needs no new one, because
  // the handlers read listener_ at the time of each event.
  if (listener == nullptr || attached_) return;
  attached_ = true;
  network_->SetListener([this](const SimAdEvent& event) { OnNetworkEvent(event); });
}

void SimMoPubSdk::InitializeSdk(const MoPubSdkConfiguration& given) {
  configuration = given;
  // The unit is copied into the callback because `given` is a reference that may be gone when it
  // runs. initialized_ is set before the listener is told, so a handler that asks IsSdkInitialized
  // gets true; it is also set when there is no listener.
  Later(0.0, [this, unit = given.adUnitId] {
    initialized_ = true;
    if (listener_) listener_->OnSdkInitialized(unit);
  });
}

void SimMoPubSdk::LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnitIds) {
  // The three plug-in calls append to one shared list without removing duplicates, so a unit
  // passed to two of them appears twice.
  pluginUnits.insert(pluginUnits.end(), adUnitIds.begin(), adUnitIds.end());
}
void SimMoPubSdk::LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnitIds) {
  pluginUnits.insert(pluginUnits.end(), adUnitIds.begin(), adUnitIds.end());
}
void SimMoPubSdk::LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnitIds) {
  pluginUnits.insert(pluginUnits.end(), adUnitIds.begin(), adUnitIds.end());
}

void SimMoPubSdk::RequestInterstitialAd(const std::string& adUnitId, const std::string&,
                                        const std::string&) {
  // Stored before the load starts, so that its events can name the unit. A later request replaces
  // the value, and interstitial events from then on carry the newer id.
  units_[0] = adUnitId;
  network_->Load(SimAdFormat::Interstitial);
}
bool SimMoPubSdk::IsInterstitialReady(const std::string&) {
  // The answer is per format, so the unit passed in makes no difference.
  return network_->IsLoaded(SimAdFormat::Interstitial);
}
void SimMoPubSdk::ShowInterstitialAd(const std::string& adUnitId) {
  network_->Show(SimAdFormat::Interstitial, adUnitId);
}

void SimMoPubSdk::RequestRewardedVideo(const std::string& adUnitId, const std::string&,
                                       double latitude, double longitude, const std::string&) {
  units_[1] = adUnitId;
  // The position is only recorded for reading back; the simulated load does not depend on it.
  lastLatitude = latitude;
  lastLongitude = longitude;
  network_->Load(SimAdFormat::Rewarded);
}
bool SimMoPubSdk::HasRewardedVideo(const std::string&) {
  return network_->IsLoaded(SimAdFormat::Rewarded);
}
void SimMoPubSdk::ShowRewardedVideo(const std::string& adUnitId, const std::string&) {
  network_->Show(SimAdFormat::Rewarded, adUnitId);
}

void SimMoPubSdk::RequestBanner(const std::string& adUnitId, MoPubBannerPosition, float, float,
                                const std::string&, const std::string&) {
  units_[2] = adUnitId;
  network_->Load(SimAdFormat::Banner);
}
void SimMoPubSdk::ShowBanner(const std::string&, bool show) { network_->SetBannerVisible(show); }
void SimMoPubSdk::DestroyBanner(const std::string&) { network_->DestroyBanner(); }

void SimMoPubSdk::OnNetworkEvent(const SimAdEvent& event) {
  // This one check covers the three format handlers, which use listener_ without testing it. They
  // must be reached through this method.
  if (listener_ == nullptr) return;
  switch (event.format) {
    case SimAdFormat::Interstitial:
      OnInterstitialEvent(event);
      break;
    case SimAdFormat::Rewarded:
      OnRewardedEvent(event);
      break;
    case SimAdFormat::Banner:
      OnBannerEvent(event);
      break;
  }
}

void SimMoPubSdk::OnInterstitialEvent(const SimAdEvent& event) {
  const std::string& unit = units_[0];
  switch (event.kind) {
    case SimStepKind::LoadOk:
      listener_->OnInterstitialLoaded(unit);
      break;
    case SimStepKind::LoadFail:
    // An interstitial that fails to load and one that fails to play share a callback; for rewarded
    // videos the two are kept apart.
    case SimStepKind::FailToPlay:
      listener_->OnInterstitialFailed(unit, event.error);
      break;
    case SimStepKind::Shown:
      listener_->OnInterstitialShown(unit);
      break;
    case SimStepKind::Close:
      listener_->OnInterstitialDismissed(unit);
      break;
    case SimStepKind::Click:
      listener_->OnInterstitialClicked(unit);
      break;
    case SimStepKind::Expire:
      listener_->OnInterstitialExpired(unit);
      break;
    case SimStepKind::Impression:
      listener_->OnImpressionTracked(unit, event.impression);
      break;
    case SimStepKind::Reward:
      break;
  }
}

void SimMoPubSdk::OnRewardedEvent(const SimAdEvent& event) {
  const std::string& unit = units_[1];
  switch (event.kind) {
    case SimStepKind::LoadOk:
      listener_->OnRewardedVideoLoaded(unit);
      break;
    case SimStepKind::LoadFail:
      listener_->OnRewardedVideoFailed(unit, event.error);
      break;
    case SimStepKind::Shown:
      listener_->OnRewardedVideoShown(unit);
      break;
    case SimStepKind::Reward:
      // The event supplies no label or amount here, so every reward is reported as 1 of "reward".
      listener_->OnRewardedVideoReceivedReward(unit, "reward", 1.0f);
      break;
    case SimStepKind::Close:
      listener_->OnRewardedVideoClosed(unit);
      break;
    case SimStepKind::FailToPlay:
      listener_->OnRewardedVideoFailedToPlay(unit, event.error);
      break;
    case SimStepKind::Expire:
      listener_->OnRewardedVideoExpired(unit);
      break;
    case SimStepKind::Impression:
      listener_->OnImpressionTracked(unit, event.impression);
      break;
    case SimStepKind::Click:
      break;  // MoPub reports no rewarded clicks
  }
}

void SimMoPubSdk::OnBannerEvent(const SimAdEvent& event) {
  const std::string& unit = units_[2];
  switch (event.kind) {
    case SimStepKind::LoadOk:
      listener_->OnAdLoaded(unit, kBannerHeight);
      break;
    case SimStepKind::LoadFail:
    case SimStepKind::FailToPlay:
      listener_->OnAdFailed(unit, event.error);
      break;
    case SimStepKind::Click:
      listener_->OnAdClicked(unit);
      break;
    case SimStepKind::Impression:
      listener_->OnImpressionTracked(unit, event.impression);
      break;
    // Kinds such as Shown or Close have no banner callback and are dropped.
    default:
      break;
  }
}

}  // namespace rv
