#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/sdks/AdImpressionData.h"
#include "sdk/adverts/IAdsProvider.h"
#include "sdk/adverts/RewardedShowLatch.h"

namespace sdk {

class AdImpressionTracker;

// What the two mediation providers share: the rewarded-show bookkeeping that gives each show
// exactly one outcome, the persistent show counters, the impression tracker child, and the five
// overridable raisers. Scene component; main thread only.
class MediationProvider : public rv::Component, public IAdsProvider {
 public:
  static constexpr double kEndOfVideoWaitSeconds =
      1.0;  // real time between the close and the outcome

  // Overridable raisers; each raises the event of the same name.
  virtual void OnGetVideoRequestEvent();
  virtual void OnVideoCachedSuccessfulEvent();
  virtual void OnVideoCachedFailEvent();
  virtual void OnVideoClickEvent();
  virtual void OnVideoDisplayEvent();  // with the last rewarded placement

  bool IsVideoShowed() override { return isVideoShowed; }
  bool IsAdShowed() const { return isAdShow; }
  void SetConsent(bool given) override { consent = given; }
  AdImpressionTracker* impressionTracker() const { return impressionTracker_; }
  const std::string& mediationName() const { return mediationName_; }

  bool consent = false;
  bool isAdShow = false;
  bool isVideoShowed = false;
  bool wasRewarded = false;  // the current show's reward (each show keeps its own record)
  bool isBannerCached = false;
  bool isBannerCaching = false;
  bool bannerShowed = false;
  bool whileCachingInterstitial = false;
  std::string lastInterstitialPlacement;
  std::string lastRewardedPlacement;

 protected:
  explicit MediationProvider(std::string mediationName)
      : mediationName_(std::move(mediationName)) {}

  // Creates the child "AdImpressionTracker" and initialises it.
  void CreateImpressionTracker();
  // The empty data-processing options for Facebook Audience Network.
  void SendAudienceNetworkOptions();
  // Writes "ad_impression" with the given platform name and currency.
  void LogImpressionEvent(const rv::AdImpressionData& data, const std::string& platform,
                          const std::string& currency);

  // Rewarded bookkeeping, called by the variants at the SDK's moments.
  void BeginRewardedShow();
  void OnRewardGranted();
  // The close starts the end-of-video wait (after the end of the frame when asked);
  // `afterEndOfFrame` runs at the end of the frame either way.
  void OnRewardedClosed(bool waitForEndOfFrame, std::function<void()> afterEndOfFrame = {});
  void OnRewardedFailedToPlay();
  // A show that could not start: VideoFailEvent with the placement after the end of the frame.
  void FailVideoAfterEndOfFrame(const std::string& placement);

  void RunAfterEndOfFrame(std::function<void()> work);

 private:
  rv::Routine AfterEndOfFrame(std::function<void()> work);
  rv::Routine EndOfVideo(std::shared_ptr<RewardedShowLatch::Show> show, bool waitForEndOfFrame,
                         std::function<void()> afterEndOfFrame);

  std::string mediationName_;
  RewardedShowLatch latch_;
  AdImpressionTracker* impressionTracker_ = nullptr;  // owned by the child object
};

}  // namespace sdk
