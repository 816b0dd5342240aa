/*
 * Carries a rewarded show from its start to a single outcome and holds the event, counter and
 * impression helpers that concrete providers call. BeginRewardedShow opens a show, OnRewardGranted
 * may mark it, and OnRewardedClosed or OnRewardedFailedToPlay ends it. Both endings ask latch_
 * first, so a second ending of the same show raises nothing. A close leads to EndOfVideo, which
 * waits and then raises success or cancel, while a failure raises its event at the end of the
 * frame.
 */
#include "sdk/adverts/MediationProvider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "sdk/Quokit.h"
#include "sdk/adverts/AdImpressionTracker.h"
#include "sdk/adverts/AdvertKeys.h"
#include "sdk/adverts/AdvertPlatform.h"

namespace sdk {

void MediationProvider::OnGetVideoRequestEvent() { videoRequest_.Raise(); }
void MediationProvider::OnVideoCachedSuccessfulEvent() { videoCached_.Raise(); }
void MediationProvider::OnVideoCachedFailEvent() { videoCacheFail_.Raise(); }
void MediationProvider::OnVideoClickEvent() { videoClick_.Raise(); }
void MediationProvider::OnVideoDisplayEvent() { videoDisplay_.Raise(lastRewardedPlacement); }

void MediationProvider::CreateImpressionTracker() {
  if (impressionTracker_ != nullptr) return;
  rv::GameObject& child = world().CreateGameObject(AdImpressionTracker::kObjectName, &transform());
  impressionTracker_ = &child.AddComponent<AdImpressionTracker>();
  impressionTracker_->Initialize();
}

void MediationProvider::SendAudienceNetworkOptions() {
  if (const auto& settings = AdvertPlatform::Current().audienceNetwork)
    settings->SetDataProcessingOptions({}, 0, 0);
}

void MediationProvider::LogImpressionEvent(const rv::AdImpressionData& data,
                                           const std::string& platform,
                                           const std::string& currency) {
  // An impression without a revenue figure is still sent, with the value 0.
  Quokit::SendEvent("ad_impression", {{"ad_platform", platform},
                                      {"ad_source", data.networkName},
                                      {"ad_format", data.adUnitFormat},
                                      {"ad_unit_name", data.adUnitName},
                                      {"currency", currency},
                                      {"value", data.revenue.value_or(0.0)}});
}

void MediationProvider::BeginRewardedShow() {
  isVideoShowed = true;
  OnGetVideoRequestEvent();
  latch_.Begin();
  wasRewarded = false;
  rv::PlayerPrefs& prefs = world().prefs();
  // The start is counted before the result is known; OnRewardedFailedToPlay takes it back, so a
  // count of 4 goes to 5 and returns to 4.
  prefs.SetInt(AdvertKeys::kShowedVideo, prefs.GetInt(AdvertKeys::kShowedVideo, 0) + 1);
}

void MediationProvider::OnRewardGranted() {
  latch_.MarkRewarded();
  wasRewarded = true;
}

void MediationProvider::OnRewardedClosed(bool waitForEndOfFrame,
                                         std::function<void()> afterEndOfFrame) {
  isVideoShowed = false;
  std::shared_ptr<RewardedShowLatch::Show> show = latch_.TakeClose();
  if (!show) {
    // The show already failed: no second outcome, but the provider's own follow-up still runs.
    if (afterEndOfFrame) RunAfterEndOfFrame(std::move(afterEndOfFrame));
    return;
  }
  // When this branch moves the function away, EndOfVideo receives an emptied one, but it looks at
  // it only if waitForEndOfFrame is true.
  if (!waitForEndOfFrame && afterEndOfFrame) RunAfterEndOfFrame(std::move(afterEndOfFrame));
  StartRoutine(EndOfVideo(std::move(show), waitForEndOfFrame, std::move(afterEndOfFrame)));
}

void MediationProvider::OnRewardedFailedToPlay() {
  isVideoShowed = false;
  if (!latch_.TakeFailure()) return;
  rv::PlayerPrefs& prefs = world().prefs();
  prefs.SetInt(AdvertKeys::kShowedVideo, prefs.GetInt(AdvertKeys::kShowedVideo, 0) - 1);
  FailVideoAfterEndOfFrame(lastRewardedPlacement);
}

void MediationProvider::FailVideoAfterEndOfFrame(const std::string& placement) {
  // The placement is captured by value because lastRewardedPlacement may change before the frame
  // ends.
  RunAfterEndOfFrame([this, placement] { videoFail_.Raise(placement); });
}

void MediationProvider::RunAfterEndOfFrame(std::function<void()> work) {
  StartRoutine(AfterEndOfFrame(std::move(work)));
}

rv::Routine MediationProvider::AfterEndOfFrame(std::function<void()> work) {
  co_await rv::EndOfFrame();
  work();
}

// The parameters are taken by value so that the coroutine owns them across its waits.
rv::Routine MediationProvider::EndOfVideo(std::shared_ptr<RewardedShowLatch::Show> show,
                                          bool waitForEndOfFrame,
                                          std::function<void()> afterEndOfFrame) {
  if (waitForEndOfFrame) {
    co_await rv::EndOfFrame();
    if (afterEndOfFrame) afterEndOfFrame();
  }
  co_await rv::WaitRealtime(kEndOfVideoWaitSeconds);
  if (!RewardedShowLatch::Decide(*show)) co_return;
  // The reward is read after the wait and from this show's own record, since a newer
  // BeginRewardedShow may have reset wasRewarded by then.
  if (show->rewarded) {
    videoSuccess_.Raise();
    co_return;
  }
  rv::PlayerPrefs& prefs = world().prefs();
  prefs.SetInt(AdvertKeys::kCanceledVideo, prefs.GetInt(AdvertKeys::kCanceledVideo, 0) + 1);
  videoCanceled_.Raise();
}

}  // namespace sdk
