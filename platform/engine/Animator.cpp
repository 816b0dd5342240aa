/*
 * Plays the states of a controller: each Step moves the clip time on, sends the events it passed
 * and then looks for a transition to take. Play, CrossFade and transitions all end in EnterState,
 * which sets the clip time and raises playSerial_. Event receivers run in the middle of a step and
 * may play another state or disable or destroy the animator, so the step checks for this after
 * each message and stops if it happened. Transition conditions read the parameters, and the
 * transition taken clears the triggers it used.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/AnimationSystem.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace rv {
namespace {

// Clip times within this many seconds of an event or the clip's end count as reaching it, so that
// frame times that do not sum exactly (fifty steps of 0.02 s in floats) still end a 1 s clip on
// the fiftieth step.
constexpr double kTimeEpsilon = 1e-5;
// A looping clip shorter than this plays as a one-shot clip (it would loop without end).
constexpr double kMinLoopLength = 1e-4;
// Bound on the loops one step may run through (a stall on a very short clip).
constexpr double kMaxLoopsPerStep = 64.0;

// Returned by reference when there is no state to name, so it has to outlive the calls.
const std::string kNoName;

// Events in time order; insertion sort, since lists are short and usually sorted (no allocation).
void SortEvents(std::vector<AnimationEvent>& events) {
  // Only a strictly earlier event moves forward, so events with equal times keep their order.
  for (std::size_t i = 1; i < events.size(); ++i) {
    for (std::size_t j = i; j > 0 && events[j].time < events[j - 1].time; --j) {
      std::swap(events[j], events[j - 1]);
    }
  }
}

}  // namespace

Animator::Animator() = default;

// For an animator destroyed without OnDestroy; after OnDestroy system_ is null.
Animator::~Animator() {
  if (system_ != nullptr) system_->Remove(*this);
}

void Animator::Awake() {
  system_ = &AnimationSystem::Of(world());
  system_->Add(*this);
  // Room for the parameters the transitions read, so setting them later allocates nothing.
  std::size_t conditions = 0;
  for (const AnimatorTransition& transition : controller.transitions)
    conditions += transition.conditions.size();
  // An upper bound, since two conditions on the same parameter count twice.
  parameters_.reserve(conditions);
  EnsureState();
}

// After a disable that did not keep the state, zeroes the parameter values and starts the default
// state again. The parameters keep their entries and types.
void Animator::OnEnable() {
  if (!needsReset_) return;
  needsReset_ = false;
  for (Parameter& parameter : parameters_) parameter.value = 0.0f;
  state_ = -1;
  fromState_ = -1;
  EnsureState();
}

void Animator::OnDisable() { needsReset_ = !keepAnimatorStateOnDisable; }

void Animator::OnDestroy() {
  if (system_ != nullptr) system_->Remove(*this);
  system_ = nullptr;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  return CrossFade(state, 0.0f, normalizedTime);
}

// Entering the state that is already current restarts it. An unknown name returns false and leaves
// the playing state alone.
bool Animator::CrossFade(std::string_view state, float duration, float normalizedTime) {
  const int index = controller.FindState(state);
  if (index < 0) {
    Console::Warning("Animator has no state '" + std::string(state) + "'", &gameObject());
    return false;
  }
  // If no state is running yet, this enters the default one, so that the fade has something to
  // fade from.
  EnsureState();
  EnterState(index, normalizedTime, duration);
  return true;
}

// The pointer holds only until SetParameter adds a new entry, which may move the vector's storage.
Animator::Parameter* Animator::FindParameter(std::string_view name) {
  for (Parameter& parameter : parameters_) {
    if (parameter.name == name) return &parameter;
  }
  return nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
  return const_cast<Animator*>(this)->FindParameter(name);
}

// The latest setter decides the type: SetBool on a trigger turns it into a bool, which
// ConsumeTriggers then leaves set.
void Animator::SetParameter(std::string_view name, ParameterType type, float value) {
  if (Parameter* parameter = FindParameter(name)) {
    parameter->type = type;
    parameter->value = value;
    return;
  }
  parameters_.push_back({std::string(name), type, value});
}

void Animator::SetBool(std::string_view name, bool value) {
  SetParameter(name, ParameterType::Bool, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* parameter = FindParameter(name);
  return parameter != nullptr && parameter->value != 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
  SetParameter(name, ParameterType::Int, static_cast<float>(value));
}

int Animator::GetInteger(std::string_view name) const {
  const Parameter* parameter = FindParameter(name);
  // Drops the fraction: a parameter set to 2.7 with SetFloat reads as 2.
  return parameter != nullptr ? static_cast<int>(parameter->value) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  SetParameter(name, ParameterType::Float, value);
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* parameter = FindParameter(name);
  return parameter != nullptr ? parameter->value : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
  SetParameter(name, ParameterType::Trigger, 1.0f);
}

void Animator::ResetTrigger(std::string_view name) {
  SetParameter(name, ParameterType::Trigger, 0.0f);
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* parameter = FindParameter(name);
  return parameter != nullptr && parameter->type == ParameterType::Trigger &&
         parameter->value != 0.0f;
}

// Names the default state even before it is entered, while currentStateLength still gives 0 then.
const std::string& Animator::currentStateName() const {
  const int index = state_ >= 0 ? state_ : controller.DefaultStateIndex();
  if (index < 0 || index >= static_cast<int>(controller.states.size())) return kNoName;
  return controller.states[static_cast<std::size_t>(index)].name;
}

bool Animator::IsInState(std::string_view name) const {
  return !controller.states.empty() && currentStateName() == name;
}

float Animator::currentStateLength() const {
  if (state_ < 0 || state_ >= static_cast<int>(controller.states.size())) return 0.0f;
  return controller.states[static_cast<std::size_t>(state_)].length;
}

// Not wrapped for a looping clip: 2.5 means halfway through the third loop. A clip of zero length
// counts as finished and gives 1.
float Animator::normalizedTime() const {
  const double length = currentStateLength();
  if (state_ < 0) return 0.0f;
  return length > 0.0 ? static_cast<float>(stateTime_ / length) : 1.0f;
}

// The share of the current state in the blend: 0.5 s into a 2 s fade gives 0.25, and 1 means that
// no fade is running.
float Animator::blendWeight() const {
  if (fromState_ < 0 || fadeDuration_ <= 0.0f) return 1.0f;
  return std::min(1.0f, fadeElapsed_ / fadeDuration_);
}

const std::string& Animator::previousStateName() const {
  if (fromState_ < 0 || fromState_ >= static_cast<int>(controller.states.size())) return kNoName;
  return controller.states[static_cast<std::size_t>(fromState_)].name;
}

// Drops indices that no longer fit the controller's state list, then enters the default state if
// none is left running. A controller without states leaves state_ at -1.
void Animator::EnsureState() {
  const int count = static_cast<int>(controller.states.size());
  if (state_ >= count) state_ = -1;
  if (fromState_ >= count) fromState_ = -1;
  if (state_ < 0 && count > 0) EnterState(controller.DefaultStateIndex(), 0.0f, 0.0f);
}

void Animator::EnterState(int state, float normalizedTime, float fadeDuration) {
  // A fade begun during another one replaces it: the state current until now fades out, and the
  // older one is dropped at once.
  if (fadeDuration > 0.0f && state_ >= 0) {
    fromState_ = state_;
    fadeDuration_ = fadeDuration;
    fadeElapsed_ = 0.0f;
  } else {
    fromState_ = -1;
  }
  state_ = state;
  AnimatorState& entered = controller.states[static_cast<std::size_t>(state)];
  // FireEventsBetween sends events in list order and relies on that being time order.
  SortEvents(entered.events);
  // A normalizedTime of 0.5 in a 2 s clip starts at 1 s; a negative one starts at 0.
  stateTime_ = static_cast<double>(std::max(0.0f, normalizedTime)) * std::max(0.0f, entered.length);
  previousTime_ = stateTime_;
  // Makes the next step include an event lying exactly at the start time, which it would otherwise
  // take as already sent.
  enteredThisStep_ = true;
  // Changes even when the same state is entered again, which comparing state_ would not show.
  ++playSerial_;
}

void Animator::Step(float dt) {
  EnsureState();
  if (state_ < 0) return;
  // A negative speed holds the clip still instead of playing it backwards.
  const float scaled = std::max(0.0f, dt * speed);
  // The fade follows the animator's speed but not the state's own, which AdvanceClip applies to
  // the clip alone.
  if (fromState_ >= 0) {
    fadeElapsed_ += scaled;
    if (fadeElapsed_ >= fadeDuration_) fromState_ = -1;
  }
  // False can mean that a receiver has destroyed this animator, so no member may be touched after
  // it.
  if (!AdvanceClip(scaled)) return;
  TryTransitions();
}

bool Animator::AdvanceClip(float dt) {
  const AnimatorState& state = controller.states[static_cast<std::size_t>(state_)];
  const double length = std::max(0.0f, state.length);
  const bool looping = state.loop && length >= kMinLoopLength;
  const double from = stateTime_;
  double to = from + static_cast<double>(dt) * std::max(0.0f, state.speed);
  if (looping) {
    // A 0.1 s clip moves at most 6.4 s in one step; the time beyond that is dropped.
    to = std::min(to, from + length * kMaxLoopsPerStep);
  } else if (to >= length - kTimeEpsilon) {
    // Later steps then run from the end to the end and send nothing more.
    to = length;
  }
  previousTime_ = from;
  stateTime_ = to;
  // Read and cleared before the events go out, since a receiver may enter a state and set it again
  // for the next step.
  const bool includeStart = enteredThisStep_;
  enteredThisStep_ = false;
  return FireEventsBetween(from, to, includeStart);
}

bool Animator::FireEventsBetween(double from, double to, bool includeStart) {
  const AnimatorState& state = controller.states[static_cast<std::size_t>(state_)];
  if (state.events.empty()) return true;
  const double length = std::max(0.0f, state.length);
  const bool looping = state.loop && length >= kMinLoopLength;
  // The window leaves out its start and takes in its end, so neighbouring steps do not send an
  // event twice: one at 0.6 goes out in the step from 0.4 to 0.6, and the step from 0.6 skips it.
  // On a fresh start the lower bound moves just below the start instead.
  const double lower = includeStart ? from - kTimeEpsilon : from + kTimeEpsilon;
  const double upper = to + kTimeEpsilon;
  // Begins one loop early because an event at the clip's end belongs to the loop before: with
  // length 1 and a fresh start at 1.0, an event at time 1 lies in loop 0, though from / length
  // gives 1.
  const long firstLoop =
      looping ? std::max(0L, static_cast<long>(std::floor(from / length)) - 1) : 0;
  const long lastLoop = looping ? static_cast<long>(std::floor(to / length)) : 0;

  // The serial and the handle are copied before the first message, as they could not be read from
  // a destroyed animator.
  const std::uint64_t serial = playSerial_;
  const Handle self = handle();
  GameObject& object = gameObject();
  // Index loops over the state's list: the receivers run arbitrary code (see the class comment).
  for (long loop = firstLoop; loop <= lastLoop; ++loop) {
    for (std::size_t i = 0; i < state.events.size(); ++i) {
      const AnimationEvent& event = state.events[i];
      // In a 1 s clip an event at 0.25 falls at 2.25 in the loop numbered 2, and one set at 1.5 is
      // pulled back to the clip's end.
      const double at = std::clamp(static_cast<double>(event.time), 0.0, length) +
                        static_cast<double>(loop) * length;
      if (at <= lower || at > upper) continue;
      const int received = object.SendMessage(event.method, event.argument);
      if (detail::Resolve(self) == nullptr) return false;  // destroyed at once by its receiver
      // Reads members, so it has to come after the handle test.
      if (!StillRunning(serial)) return false;
      if (received == 0) ReportMissingReceiver(event.method);
    }
  }
  return true;
}

bool Animator::StillRunning(std::uint64_t serial) const {
  return serial == playSerial_ && isActiveAndEnabled() && !gameObject().pendingDestroy();
}

void Animator::ReportMissingReceiver(const std::string& method) {
  if (reportedMissingReceiver_) return;  // once per animator: a looping clip would flood
  reportedMissingReceiver_ = true;
  Console::Warning(
      "Animation event '" + method + "' in state '" + currentStateName() + "' has no receiver",
      &gameObject());
}

// A transition without conditions holds. A parameter that was never set reads as 0, so IfNot holds
// for it and If does not.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& condition : transition.conditions) {
    const Parameter* parameter = FindParameter(condition.parameter);
    const float value = parameter != nullptr ? parameter->value : 0.0f;
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::If:
        holds = value != 0.0f;
        break;
      case AnimatorConditionMode::IfNot:
        holds = value == 0.0f;
        break;
      case AnimatorConditionMode::Greater:
        holds = value > condition.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = value < condition.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = value == condition.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = value != condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition) const {
  const AnimatorState& state = controller.states[static_cast<std::size_t>(state_)];
  const double length = std::max(0.0f, state.length);
  const double exitAt = static_cast<double>(transition.exitTime) * length;
  // A one-shot clip stays past its exit time, so this remains true on later steps and the
  // transition can wait for its conditions.
  if (!(state.loop && length >= kMinLoopLength)) return stateTime_ + kTimeEpsilon >= exitAt;
  // A looping clip reaches its exit time once per loop: at exitAt, exitAt + length, ...
  if (stateTime_ + kTimeEpsilon < exitAt) return false;
  // With length 1 and exit time 0.75, a step from 1.7 to 1.8 raises the count from 0 to 1 and
  // reaches the exit; a step from 1.8 to 1.9 stays at 1 and does not.
  const double crossingsNow = std::floor((stateTime_ + kTimeEpsilon - exitAt) / length);
  // The first crossing has count 0, so -1 has to stand for a step that began before it.
  const double crossingsBefore = previousTime_ + kTimeEpsilon < exitAt
                                     ? -1.0
                                     : std::floor((previousTime_ + kTimeEpsilon - exitAt) / length);
  return crossingsNow > crossingsBefore;
}

// Takes at most one transition per step. Those with an empty `from` are tried first, then those of
// the current state, each group in list order, so the earlier entry wins.
bool Animator::TryTransitions() {
  const std::string& current = controller.states[static_cast<std::size_t>(state_)].name;
  for (int pass = 0; pass < 2; ++pass) {
    const bool anyState = pass == 0;
    for (const AnimatorTransition& transition : controller.transitions) {
      if (anyState != transition.from.empty()) continue;
      if (!anyState && transition.from != current) continue;
      const int target = controller.FindState(transition.to);
      if (target < 0) continue;
      // Otherwise a bool that stays set would enter the same state again on each step and hold it
      // at its start.
      if (anyState && target == state_ && !transition.canTransitionToSelf) continue;
      if (!ConditionsHold(transition)) continue;
      if (transition.hasExitTime && !ExitTimeReached(transition)) continue;
      // Happens only for the transition taken, so a trigger set early waits until a transition
      // uses it.
      ConsumeTriggers(transition);
      EnterState(target, 0.0f, transition.duration);
      return true;
    }
  }
  return false;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
  for (const AnimatorCondition& condition : transition.conditions) {
    Parameter* parameter = FindParameter(condition.parameter);
    if (parameter != nullptr && parameter->type == ParameterType::Trigger) parameter->value = 0.0f;
  }
}

}  // namespace rv
