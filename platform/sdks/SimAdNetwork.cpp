/*
 * Simulates adverts as a small state machine driven by a timeline. Load and Show note the call,
 * update the format's slot or playing_, and turn a script or the policy into timed entries. Pump
 * later takes the due entries in order, and Deliver applies each one to the state before telling
 * the listener. Show ids tie an entry to its show, so a late one cannot alter a newer show. Random
 * choices share one generator, so a run repeats only with the same seed and the same order of
 * calls.
 */
#include "platform/sdks/SimAdNetwork.h"

#include <algorithm>

namespace rv {

// This spelling goes into the impression data, while CallName supplies the lower-case one for call
// texts and ad unit names. Changing CallName also breaks prefix searches over the recorded calls.
const char* SimAdFormatName(SimAdFormat format) {
  switch (format) {
    case SimAdFormat::Interstitial:
      return "Interstitial";
    case SimAdFormat::Rewarded:
      return "Rewarded Video";
    case SimAdFormat::Banner:
      return "Banner";
  }
  return "Unknown";
}

namespace {
const char* CallName(SimAdFormat format) {
  switch (format) {
    case SimAdFormat::Interstitial:
      return "interstitial";
    case SimAdFormat::Rewarded:
      return "rewarded";
    case SimAdFormat::Banner:
      return "banner";
  }
  return "unknown";
}
}  // namespace

// The seed is read from policy_, since the parameter has already been moved from. This relies on
// policy_ being declared before random_.
SimAdNetwork::SimAdNetwork(SimAdPolicy policy)
    : policy_(std::move(policy)), random_(policy_.seed) {}

// Restarts the random sequence from the new seed. Entries already in the timeline keep the outcome
// and time drawn earlier, and the show counts and manual caps stay.
void SimAdNetwork::SetPolicy(SimAdPolicy policy) {
  policy_ = std::move(policy);
  random_.InitState(policy_.seed);
}

double SimAdNetwork::Now() const { return clock_ ? clock_() : 0.0; }

void SimAdNetwork::ScriptLoad(SimAdFormat format, std::vector<SimStep> steps) {
  slot(format).loadScripts.push_back(std::move(steps));
}

void SimAdNetwork::ScriptShow(SimAdFormat format, std::vector<SimStep> steps) {
  slot(format).showScripts.push_back(std::move(steps));
}

void SimAdNetwork::Emit(SimAdFormat format, SimStep step) {
  // playing_ keeps its id after the advert ends, so a reward emitted late still carries the
  // placement of the last show, provided the format matches. Otherwise the event has id 0 and no
  // placement.
  const bool ofTheShow = playing_.format == format && playing_.id != 0;
  Schedule(step.afterSeconds, format, step.kind, ofTheShow ? playing_.id : 0, false,
           ofTheShow ? playing_.placement : std::string());
}

void SimAdNetwork::After(double seconds, std::function<void()> work) {
  // A negative delay counts as zero. The sequence number settles the order of entries due at the
  // same time.
  timeline_.push_back({Now() + std::max(0.0, seconds), nextSequence_++, std::move(work)});
}

void SimAdNetwork::SetCapped(const std::string& placement, bool capped) {
  capped_[placement] = capped;
}

// A manual cap wins; clearing it does not lift the policy's cap. With a policy cap of 2 the
// placement is capped once two shows have started, and a cap of 0 blocks it from the start. Show
// does not ask this itself, so callers must.
bool SimAdNetwork::IsCapped(const std::string& placement) const {
  if (const auto found = capped_.find(placement); found != capped_.end() && found->second)
    return true;
  const auto cap = policy_.placementCaps.find(placement);
  if (cap == policy_.placementCaps.end()) return false;
  const auto shows = showsPerPlacement_.find(placement);
  return (shows == showsPerPlacement_.end() ? 0 : shows->second) >= cap->second;
}

void SimAdNetwork::Load(SimAdFormat format) {
  Record(std::string("load ") + CallName(format));
  Slot& s = slot(format);
  // loading is cleared only by a LoadOk or LoadFail. A load script with neither leaves the format
  // loading, and further loads are ignored until one is emitted.
  if (s.loading) return;  // the outstanding answer will come
  if (s.loaded) {
    Schedule(0.0, format, SimStepKind::LoadOk, 0, false, {});  // already filled: answered at once
    return;
  }
  s.loading = true;
  // The network is fixed at load time and copied into the show, so impressions of that show name
  // the network that filled it.
  s.network = PickNetwork();
  if (!s.loadScripts.empty()) {
    // PlaySteps copies what it needs into the timeline, so the script can be dropped straight
    // after.
    PlaySteps(s.loadScripts.front(), format, 0, {});
    s.loadScripts.pop_front();
  } else {
    PlayPolicyLoad(format);
  }
}

void SimAdNetwork::Show(SimAdFormat format, const std::string& placement) {
  Record(std::string("show ") + CallName(format) + " " + placement);
  if (playing_.active) {
    RefuseShowWhilePlaying(format, placement);
    return;
  }
  Slot& s = slot(format);
  if (!s.loaded) {
    Schedule(0.0, format, SimStepKind::FailToPlay, 0, false, placement);
    return;
  }
  // The advert is used up and counted against the cap as soon as the show starts, even if a script
  // then makes it fail. The show stays active until a Close or FailToPlay with its id is
  // delivered.
  s.loaded = false;
  ++showsPerPlacement_[placement];
  playing_ = Playing{nextShowId_++, format, s.network, placement, Now(), true, false, false};
  if (!s.showScripts.empty()) {
    PlaySteps(s.showScripts.front(), format, playing_.id, placement);
    s.showScripts.pop_front();
  } else {
    PlayPolicyShow(playing_);
  }
}

void SimAdNetwork::RefuseShowWhilePlaying(SimAdFormat format, const std::string& placement) {
  // Goes straight to the listener instead of through Deliver, which leaves the running show alone
  // and gives a more exact error.
  After(0.0, [this, format, placement] {
    if (listener_) {
      listener_(
          SimAdEvent{format, SimStepKind::FailToPlay, placement, "another advert is playing", {}});
    }
  });
}

void SimAdNetwork::SetBannerVisible(bool visible) {
  Record(visible ? "banner visible" : "banner hidden");
  bannerVisible_ = visible && slot(SimAdFormat::Banner).loaded;
}

void SimAdNetwork::DestroyBanner() {
  Record("banner destroyed");
  slot(SimAdFormat::Banner).loaded = false;
  bannerVisible_ = false;
}

std::optional<SimAdPresentation> SimAdNetwork::Presentation() const {
  if (!playing_.active) return std::nullopt;
  // With a start at 10, a length of 30 and the time now 25, 15 seconds are left; past 40 the
  // result stays at 0.
  const double left = std::max(0.0, playing_.startedAt + policy_.advertSeconds - Now());
  return SimAdPresentation{playing_.format, playing_.network, playing_.placement, left,
                           playing_.rewarded};
}

SimBannerPresentation SimAdNetwork::BannerPresentation() const {
  return {bannerVisible_, slot(SimAdFormat::Banner).network};
}

void SimAdNetwork::CloseByUser() {
  if (!playing_.active || playing_.closedByUser) return;
  Record("close by user");
  // Set at once, although the advert remains active until Pump delivers the Close. It makes a
  // second press do nothing and lets Deliver drop policy-timed events still waiting, including a
  // reward already due. Scripted steps are not dropped.
  playing_.closedByUser = true;
  Schedule(0.0, playing_.format, SimStepKind::Close, playing_.id, false, playing_.placement);
}

void SimAdNetwork::ClickByUser() {
  if (!playing_.active) return;
  Record("click by user");
  Schedule(0.0, playing_.format, SimStepKind::Click, playing_.id, false, playing_.placement);
}

void SimAdNetwork::ClickBanner() {
  if (!bannerVisible_) return;
  Record("click banner");
  Schedule(0.0, SimAdFormat::Banner, SimStepKind::Click, 0, false, {});
}

void SimAdNetwork::Pump() {
  const double now = Now();
  // Entries added while this call runs get a sequence at or above the limit and are skipped, so a
  // listener that loads again on every failure cannot keep the loop going.
  const std::uint64_t limit = nextSequence_;
  while (true) {
    auto next = timeline_.end();
    for (auto it = timeline_.begin(); it != timeline_.end(); ++it) {
      if (it->due > now || it->sequence >= limit) continue;
      // Earliest due time first, then lowest sequence: of two entries due at 3.0 with sequences 7
      // and 5, number 5 runs first.
      if (next == timeline_.end() || it->due < next->due ||
          (it->due == next->due && it->sequence < next->sequence)) {
        next = it;
      }
    }
    if (next == timeline_.end()) return;
    // The work is moved out and its entry erased before it runs, because it may add to timeline_
    // and invalidate the iterator.
    std::function<void()> work = std::move(next->work);
    timeline_.erase(next);
    work();
  }
}

int SimAdNetwork::CountCalls(std::string_view prefix) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& call) {
    // A plain prefix match over the kept calls: "load" counts every format, and "show rewarded a"
    // also matches a placement named "ab".
    return call.text.starts_with(prefix);
  }));
}

std::vector<double> SimAdNetwork::CallTimes(std::string_view prefix) const {
  std::vector<double> times;
  for (const Call& call : calls_) {
    if (call.text.starts_with(prefix)) times.push_back(call.at);
  }
  return times;
}

void SimAdNetwork::Record(std::string text) {
  if (calls_.size() == kKeptCalls) calls_.pop_front();
  calls_.push_back({std::move(text), Now()});
}

void SimAdNetwork::Schedule(double delay, SimAdFormat format, SimStepKind kind,
                            std::uint64_t showId, bool timedByPolicy, std::string placement) {
  After(delay, [this, format, kind, showId, timedByPolicy, placement = std::move(placement)] {
    Deliver(format, kind, showId, timedByPolicy, placement);
  });
}

void SimAdNetwork::PlaySteps(const std::vector<SimStep>& steps, SimAdFormat format,
                             std::uint64_t showId, const std::string& placement) {
  double at = 0.0;
  for (const SimStep& step : steps) {
    // Delays add up, so steps of 1 and 2 seconds fall due at 1 and 3.
    at += std::max(0.0, step.afterSeconds);
    Schedule(at, format, step.kind, showId, false, placement);
  }
}

void SimAdNetwork::PlayPolicyLoad(SimAdFormat format) {
  const double latency = random_.Range(static_cast<float>(policy_.loadLatencyMin),
                                       static_cast<float>(policy_.loadLatencyMax));
  // A rate of 1 or more skips the draw, which also shifts the random values that later calls
  // receive.
  const bool filled = policy_.fillRate >= 1.0 || random_.Value01() < policy_.fillRate;
  Schedule(latency, format, filled ? SimStepKind::LoadOk : SimStepKind::LoadFail, 0, false, {});
}

void SimAdNetwork::PlayPolicyShow(const Playing& show) {
  Schedule(0.0, show.format, SimStepKind::Shown, show.id, false, show.placement);
  Schedule(0.0, show.format, SimStepKind::Impression, show.id, false, show.placement);
  const double length = policy_.advertSeconds;
  const bool rewarded = show.format == SimAdFormat::Rewarded;
  if (!finishesByItself_) {
    // In a window the advert stays until its close button; the reward comes with the countdown.
    if (rewarded) Schedule(length, show.format, SimStepKind::Reward, show.id, true, show.placement);
    return;
  }
  const bool watched =
      policy_.watchThroughRate >= 1.0 || random_.Value01() < policy_.watchThroughRate;
  if (!watched) {
    // An advert abandoned halfway closes without a reward: a length of 30 closes at 15.
    Schedule(length * 0.5, show.format, SimStepKind::Close, show.id, true, show.placement);
    return;
  }
  if (rewarded) {
    // For a length of 30, a delay of -5 gives the reward at 25 and a delay of 2 gives it at 32,
    // after the close. With no delay both fall due together, and the reward goes first because it
    // is scheduled first.
    Schedule(std::max(0.0, length + policy_.rewardDelaySeconds), show.format, SimStepKind::Reward,
             show.id, true, show.placement);
  }
  Schedule(length, show.format, SimStepKind::Close, show.id, true, show.placement);
}

void SimAdNetwork::Deliver(SimAdFormat format, SimStepKind kind, std::uint64_t showId,
                           bool timedByPolicy, const std::string& placement) {
  // False for loads, banners and events of an earlier show. Those still reach the listener but
  // leave playing_ as it is.
  const bool ofPlaying = showId != 0 && playing_.id == showId;
  if (timedByPolicy && ofPlaying && playing_.closedByUser) return;
  Slot& s = slot(format);
  SimAdEvent event{format, kind, placement, {}, {}};
  switch (kind) {
    case SimStepKind::LoadOk:
      s.loading = false;
      s.loaded = true;
      if (format == SimAdFormat::Banner) bannerVisible_ = true;  // a loaded banner shows itself
      break;
    case SimStepKind::LoadFail:
      s.loading = false;
      s.loaded = false;
      event.error = "no fill";
      break;
    case SimStepKind::Expire:
      s.loaded = false;
      break;
    case SimStepKind::Reward:
      if (ofPlaying) playing_.rewarded = true;
      break;
    case SimStepKind::Close:
      if (ofPlaying) playing_.active = false;
      break;
    case SimStepKind::FailToPlay:
      if (ofPlaying) playing_.active = false;
      event.error = "failed to play";
      break;
    case SimStepKind::Impression:
      event.impression = MakeImpression(format, ofPlaying ? playing_.network : s.network);
      break;
    case SimStepKind::Shown:
    case SimStepKind::Click:
      break;
  }
  // Comes last so that the listener sees the new state: on a Close it can call Show at once
  // without being refused.
  if (listener_) listener_(event);
}

AdImpressionData SimAdNetwork::MakeImpression(SimAdFormat format, const std::string& network) {
  AdImpressionData data;
  // Spreads one draw evenly over the range: with 0.01 to 0.03, a draw of 0.5 earns 0.02.
  const double revenue = policy_.revenueMin + (policy_.revenueMax - policy_.revenueMin) *
                                                  static_cast<double>(random_.Value01());
  data.networkName = network;
  data.adUnitFormat = SimAdFormatName(format);
  data.adUnitName = std::string("sim_") + CallName(format);
  data.currency = "USD";
  data.revenue = revenue;
  data.raw = {{"adunit_id", "sim-" + std::string(CallName(format))},
              {"adunit_name", data.adUnitName},
              {"adunit_format", data.adUnitFormat},
              {"network_name", network},
              {"currency", "USD"},
              {"publisher_revenue", revenue},
              {"precision", "estimated"}};
  return data;
}

// Returns a reference into the policy or to a static string, so a caller must copy it before the
// policy changes.
const std::string& SimAdNetwork::PickNetwork() {
  static const std::string kNone = "SimNetwork";
  if (policy_.networks.empty()) return kNone;
  return policy_.networks[static_cast<std::size_t>(
      random_.Range(0, static_cast<int>(policy_.networks.size())))];
}

}  // namespace rv
