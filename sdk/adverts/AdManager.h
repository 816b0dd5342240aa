#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "sdk/adverts/AdVariant.h"
#include "sdk/adverts/IAdvertFacade.h"

namespace sdk {

// The game's advert policy over the SDK facade: it starts the facade when the game scene is
// created, keeps the game's one interstitial rule (at least 40 seconds of game time since the
// last closed interstitial), and turns the facade's events into one-shot callbacks for the
// screen that asked. Every request calls its result callback exactly once: when the advert
// flow ends, or at once when nothing can be shown (including a request made while another of
// the same kind is still pending). A request whose outcome has not come after
// kOutcomeTimeoutSeconds of real time ends as not shown, with a warning, so that a network that
// never answers cannot block every later request of its kind. State is process-wide; main
// thread only.
class AdManager final : public rv::Component {
 public:
  using VideoCallback = std::function<void(bool watched)>;
  using Callback = std::function<void()>;

  static constexpr std::int32_t kInterstitialSpacingSeconds = 40;
  // Far longer than any advert plays (tens of seconds), so that only a lost outcome reaches it.
  static constexpr std::int32_t kOutcomeTimeoutSeconds = 300;

  AdManager();

  static AdManager* Instance();

  static bool IsRewardedAvailable(AdVariant variant, const std::string& suffix = {});
  // `result` gets true only after a granted reward; `started` runs when the video appears, or
  // right after `result` when no video was available. Either may be empty.
  static void ShowRewarded(AdVariant variant, VideoCallback result, const std::string& suffix = {},
                           Callback started = {});
  static bool IsInterstitialAvailable(AdVariant variant, const std::string& suffix = {});
  // `finished` runs when the interstitial closes or fails, or at once when none is shown.
  static void ShowInterstitial(AdVariant variant, Callback finished = {});
  static void ResetTimeOnInterstitial();
  static void TrackEvent(const std::string& name, const std::map<std::string, std::string>& values);

  static std::int32_t timesPlayed();
  static void set_timesPlayed(std::int32_t value);

  // The facade the policy talks to; none restores the SDK facade. For tests and tools.
  static void SetFacade(IAdvertFacade* facade);
  static IAdvertFacade& Facade();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Adds the interstitial timer's ticks that are due by the current game time.
  void CatchUpTimer();
  // The social SDK with its defaults and game analytics, as the game starts.
  static void InitialiseOutsideSdks();
  static void CatchUpInstanceTimer();
  void EndRequestsWithoutOutcome();
  void OnInitializationStart();

  // Game time of this object's next timer tick; ticks keep the phase of the creation time.
  double nextTickAt_ = 0.0;
  std::vector<rv::Subscription> facadeEvents_;
};

}  // namespace sdk
