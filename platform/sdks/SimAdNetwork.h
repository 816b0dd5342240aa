#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/sdks/AdImpressionData.h"
#include "platform/sdks/SimAdPolicy.h"

namespace rv {

enum class SimAdFormat { Interstitial, Rewarded, Banner };
const char* SimAdFormatName(SimAdFormat format);

enum class SimStepKind {
  LoadOk,
  LoadFail,
  Shown,
  Reward,
  Close,
  FailToPlay,
  Click,
  Expire,
  Impression
};

// One step of a script: what happens, this many seconds of real time after the step before it
// (the first step: after the call that started the script).
struct SimStep {
  SimStepKind kind = SimStepKind::LoadOk;
  double afterSeconds = 0.0;
};

// What the network reports. The SDK stand-ins turn these into their own callbacks.
struct SimAdEvent {
  SimAdFormat format = SimAdFormat::Interstitial;
  SimStepKind kind = SimStepKind::LoadOk;
  std::string placement;        // of the show that the event belongs to
  std::string error;            // LoadFail, FailToPlay
  AdImpressionData impression;  // Impression
};

// What a window needs to draw a full-screen advert: a panel naming the network, the format and
// the placement, a countdown and a close button.
struct SimAdPresentation {
  SimAdFormat format = SimAdFormat::Interstitial;
  std::string network;
  std::string placement;
  double secondsLeft = 0.0;   // until the video ends (the reward is earned then)
  bool rewardEarned = false;  // rewarded: the countdown has run out
};

// What a window needs to draw the banner strip at the bottom of the screen.
struct SimBannerPresentation {
  bool visible = false;
  std::string network;
};

// A simulated advert network behind both mediation-SDK stand-ins: loads answer after a latency
// with the fill rate, full-screen adverts play for a while and end with or without a reward,
// every impression earns revenue, placements can be capped. A script per format replaces the
// random behaviour with exact sequences of steps.
//
// Nothing is reported inside the call that caused it: every event waits in a timeline that Pump
// delivers (SimAdNetworkSystem pumps once per frame). Events that become due while Pump runs wait
// for the next Pump. Main thread only.
class SimAdNetwork {
 public:
  using Listener = std::function<void(const SimAdEvent&)>;
  struct Call {
    std::string text;  // "load rewarded", "show interstitial <placement>", "banner visible"
    double at = 0.0;   // real time of the call
  };

  explicit SimAdNetwork(SimAdPolicy policy = {});

  void SetPolicy(SimAdPolicy policy);
  const SimAdPolicy& policy() const { return policy_; }
  // Real time in seconds; without a clock, the time of the last Pump.
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
  double Now() const;
  // One listener: the SDK stand-in in use.
  void SetListener(Listener listener) { listener_ = std::move(listener); }
  // Headless (the default) adverts finish by themselves according to the watch-through rate; in
  // a window they stay up until CloseByUser.
  void SetFinishesByItself(bool finishes) { finishesByItself_ = finishes; }

  // The next loads or shows of the format play these steps instead of the policy, one script per
  // call, in the order given.
  void ScriptLoad(SimAdFormat format, std::vector<SimStep> steps);
  void ScriptShow(SimAdFormat format, std::vector<SimStep> steps);
  // Reports one event of the format after its delay, whatever is going on (a late reward, an
  // expiry, a click).
  void Emit(SimAdFormat format, SimStep step);
  // Runs work after this many seconds of real time (the stand-ins' own answers).
  void After(double seconds, std::function<void()> work);

  void SetCapped(const std::string& placement, bool capped);
  bool IsCapped(const std::string& placement) const;

  // Starts a load unless one is outstanding; with an advert loaded, reports it loaded again.
  void Load(SimAdFormat format);
  bool IsLoaded(SimAdFormat format) const { return slot(format).loaded; }
  bool IsLoading(SimAdFormat format) const { return slot(format).loading; }
  // Plays the loaded advert; without one, or while another full-screen advert plays, the show
  // fails to play (later, like every event) and a loaded advert stays loaded.
  void Show(SimAdFormat format, const std::string& placement);
  void SetBannerVisible(bool visible);
  void DestroyBanner();

  std::optional<SimAdPresentation> Presentation() const;
  SimBannerPresentation BannerPresentation() const;
  // The window's close button: a rewarded advert closed before its countdown ends earns nothing.
  void CloseByUser();
  void ClickByUser();
  void ClickBanner();

  // Delivers every event that is due now.
  void Pump();

  // The calls made, the last kKeptCalls of them (a long session would otherwise keep every one).
  static constexpr std::size_t kKeptCalls = 4096;
  const std::deque<Call>& calls() const { return calls_; }
  // Number of calls whose text starts with the prefix.
  int CountCalls(std::string_view prefix) const;
  // Real times of those calls.
  std::vector<double> CallTimes(std::string_view prefix) const;

 private:
  struct Slot {
    bool loaded = false;
    bool loading = false;
    std::string network;
    std::deque<std::vector<SimStep>> loadScripts;
    std::deque<std::vector<SimStep>> showScripts;
  };
  struct Playing {
    std::uint64_t id = 0;
    SimAdFormat format = SimAdFormat::Interstitial;
    std::string network;
    std::string placement;
    double startedAt = 0.0;
    bool active = false;
    bool closedByUser = false;
    bool rewarded = false;
  };
  struct Pending {
    double due = 0.0;
    std::uint64_t sequence = 0;
    std::function<void()> work;
  };

  Slot& slot(SimAdFormat format) { return slots_[static_cast<int>(format)]; }
  const Slot& slot(SimAdFormat format) const { return slots_[static_cast<int>(format)]; }
  void Record(std::string text);
  // Schedules an event of the format; `timedByPolicy` events of a show die when the user closes it.
  void Schedule(double delay, SimAdFormat format, SimStepKind kind, std::uint64_t showId,
                bool timedByPolicy, std::string placement);
  void PlaySteps(const std::vector<SimStep>& steps, SimAdFormat format, std::uint64_t showId,
                 const std::string& placement);
  void RefuseShowWhilePlaying(SimAdFormat format, const std::string& placement);
  void PlayPolicyLoad(SimAdFormat format);
  void PlayPolicyShow(const Playing& show);
  void Deliver(SimAdFormat format, SimStepKind kind, std::uint64_t showId, bool timedByPolicy,
               const std::string& placement);
  AdImpressionData MakeImpression(SimAdFormat format, const std::string& network);
  const std::string& PickNetwork();

  SimAdPolicy policy_;
  Random random_;
  std::function<double()> clock_;
  double lastPump_ = 0.0;
  Listener listener_;
  bool finishesByItself_ = true;
  Slot slots_[3];
  Playing playing_;  // the full-screen advert on screen (or the last one)
  std::uint64_t nextShowId_ = 1;
  bool bannerVisible_ = false;
  std::map<std::string, int> showsPerPlacement_;
  std::map<std::string, bool> capped_;
  std::vector<Pending> timeline_;
  std::uint64_t nextSequence_ = 1;
  std::deque<Call> calls_;
};

}  // namespace rv
