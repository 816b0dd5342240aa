/*
 * Translates between the simulated network and the IronSource listener interface: load and show
 * requests go to the network, and its events come back as listener calls. SetListener subscribes
 * to the network once, and from then on events enter at OnNetworkEvent, which picks a handler by
 * advert format. Init queues the first rewarded load, and OnRewardedEvent keeps that cycle going
 * by queueing another after a failure, an expiry or the end of a show. The cycle therefore needs
 * one SetListener call with a non-null listener, since without the subscription no event arrives
 * to trigger the next load.
 */
#include "platform/sdks/SimIronSourceSdk.h"

#include <utility>

namespace rv {

SimIronSourceSdk::SimIronSourceSdk(std::shared_ptr<SimAdNetwork> network)
    : network_(std::move(network)) {}

SimIronSourceSdk::~SimIronSourceSdk() {
  // The subscribed callback captured a raw `this`, so it has to be replaced before the object
  // goes. An SDK that never subscribed leaves the network's listener alone.
  if (attached_) network_->SetListener({});
}

void SimIronSourceSdk::Later(double seconds, std::function<void()> work) {
  // The callback holds a weak reference to lifetime_, which this object owns. After destruction
  // the reference has expired, so `work` and the `this` inside it are not touched.
  network_->After(seconds, [alive = std::weak_ptr<char>(lifetime_), work = std::move(work)] {
    if (!alive.expired()) work();
  });
}

void SimIronSourceSdk::SetListener(IIronSourceListener* listener) {
  listener_ = listener;
  // After the first subscription a call only swaps the pointer the handlers read. Passing null
  // silences the reports but keeps the subscription, so rewarded reloading continues.
  if (listener == nullptr || attached_) return;
  attached_ = true;
  network_->SetListener([this](const SimAdEvent& event) { OnNetworkEvent(event); });
}

void SimIronSourceSdk::Init(const std::string& appKey) {
  ++initCalls;
  appKeyGiven = !appKey.empty();
  ReloadRewarded(0.0);
}

void SimIronSourceSdk::SetSegment(const std::map<std::string, std::string>& customValues) {
  segment = customValues;
  // listener_ is read when the work runs, not when it is queued, so a listener set or cleared in
  // between is respected.
  Later(0.0, [this] {
    if (listener_) listener_->OnSegmentReceived("sim_segment");
  });
}

void SimIronSourceSdk::ShowInterstitial(const std::string& placement) {
  network_->Show(SimAdFormat::Interstitial, placement);
}

void SimIronSourceSdk::ShowRewardedVideo(const std::string& placement) {
  network_->Show(SimAdFormat::Rewarded, placement);
}

void SimIronSourceSdk::LoadBanner(IronSourceBannerSize, IronSourceBannerPosition) {
  network_->Load(SimAdFormat::Banner);
}

void SimIronSourceSdk::ReloadRewarded(double afterSeconds) {
  Later(afterSeconds, [this] { network_->Load(SimAdFormat::Rewarded); });
}

void SimIronSourceSdk::OnNetworkEvent(const SimAdEvent& event) {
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

void SimIronSourceSdk::OnInterstitialEvent(const SimAdEvent& event) {
  if (listener_ == nullptr) return;
  switch (event.kind) {
    case SimStepKind::LoadOk:
      listener_->OnInterstitialAdReady();
      break;
    case SimStepKind::LoadFail:
      listener_->OnInterstitialAdLoadFailed(event.error);
      break;
    case SimStepKind::Shown:
      listener_->OnInterstitialAdOpened();
      listener_->OnInterstitialAdShowSucceeded();
      break;
    case SimStepKind::Close:
      listener_->OnInterstitialAdClosed();
      break;
    case SimStepKind::FailToPlay:
      listener_->OnInterstitialAdShowFailed(event.error);
      break;
    case SimStepKind::Click:
      listener_->OnInterstitialAdClicked();
      break;
    case SimStepKind::Impression:
      listener_->OnImpressionSuccess(event.impression);
      break;
    case SimStepKind::Expire:
    case SimStepKind::Reward:
      break;
  }
}

void SimIronSourceSdk::OnRewardedEvent(const SimAdEvent& event) {
  // The SDK's own reloading goes on without a listener.
  switch (event.kind) {
    // A failed or expired video waits kRewardedRetrySeconds (5 s), which spaces out the loads
    // while the network keeps failing. A show that closed or could not play asks again with no
    // delay.
    case SimStepKind::LoadFail:
    case SimStepKind::Expire:
      ReloadRewarded(kRewardedRetrySeconds);
      break;
    case SimStepKind::Close:
    case SimStepKind::FailToPlay:
      ReloadRewarded(0.0);
      break;
    default:
      break;
  }
  if (listener_ == nullptr) return;
  switch (event.kind) {
    case SimStepKind::LoadOk:
      listener_->OnRewardedVideoAvailabilityChanged(true);
      break;
    case SimStepKind::LoadFail:
    case SimStepKind::Expire:
      listener_->OnRewardedVideoAvailabilityChanged(false);
      break;
    case SimStepKind::Shown:
      listener_->OnRewardedVideoAdOpened();
      listener_->OnRewardedVideoAdStarted();
      break;
    case SimStepKind::Reward:
      listener_->OnRewardedVideoAdRewarded(event.placement);
      break;
    // The shown video is used up, so availability drops to false last. It becomes true again only
    // when the reload queued above reports LoadOk.
    case SimStepKind::Close:
      listener_->OnRewardedVideoAdEnded();
      listener_->OnRewardedVideoAdClosed();
      listener_->OnRewardedVideoAvailabilityChanged(false);
      break;
    case SimStepKind::FailToPlay:
      listener_->OnRewardedVideoAdShowFailed(event.error);
      listener_->OnRewardedVideoAvailabilityChanged(false);
      break;
    case SimStepKind::Impression:
      listener_->OnImpressionSuccess(event.impression);
      break;
    case SimStepKind::Click:
      break;
  }
}

void SimIronSourceSdk::OnBannerEvent(const SimAdEvent& event) {
  if (listener_ == nullptr) return;
  switch (event.kind) {
    case SimStepKind::LoadOk:
      listener_->OnBannerAdLoaded();
      break;
    // Banners have no separate show failure callback here, so a playback failure is reported as a
    // failed load.
    case SimStepKind::LoadFail:
    case SimStepKind::FailToPlay:
      listener_->OnBannerAdLoadFailed(event.error);
      break;
    case SimStepKind::Click:
      listener_->OnBannerAdClicked();
      break;
    case SimStepKind::Impression:
      listener_->OnImpressionSuccess(event.impression);
      break;
    default:
      break;
  }
}

}  // namespace rv
