#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rv {

// A timed call in a clip: when the clip's time passes `time` (seconds), the animator calls
// `method` by name on every component of its object, with `argument`.
struct AnimationEvent {
  float time = 0.0f;
  std::string method;
  std::string argument;
};

// One named state: a clip of `length` seconds played at `speed`, once or looping.
struct AnimatorState {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimationEvent> events;
};

enum class AnimatorConditionMode {
  If,        // bool or trigger parameter is set
  IfNot,     // bool parameter is not set
  Greater,   // number parameter > threshold
  Less,      // number parameter < threshold
  Equals,    // integer parameter == threshold
  NotEqual,  // integer parameter != threshold
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

// A parameter-driven change of state. From `from` (empty: from any state) to `to` when every
// condition holds and, with hasExitTime, once the current clip has reached exitTime (normalised;
// each loop of a looping clip reaches it again). Taking it consumes the triggers it tests and
// cross-fades over `duration` seconds (0: a cut).
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
  // Whether an any-state transition may fire while already in `to` (off: it would restart the
  // state on every frame its conditions hold).
  bool canTransitionToSelf = false;
};

// The states and transitions an animator runs, as code or scene data writes them. The first
// state is the default unless defaultState names another.
struct AnimatorController {
  AnimatorController() = default;
  AnimatorController(std::vector<AnimatorState> controllerStates,
                     std::vector<AnimatorTransition> controllerTransitions = {},
                     std::string defaultStateName = {})
      : states(std::move(controllerStates)),
        transitions(std::move(controllerTransitions)),
        defaultState(std::move(defaultStateName)) {}

  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;

  // Index of the state of that name, or -1.
  int FindState(std::string_view name) const;
  int DefaultStateIndex() const;
};

}  // namespace rv
