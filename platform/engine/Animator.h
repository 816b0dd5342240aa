#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AnimatorController.h"
#include "platform/engine/Component.h"

namespace rv {

class AnimationSystem;

enum class AnimatorUpdateMode {
  Scaled,    // game time: stops while the time scale is 0
  Unscaled,  // real time: runs through pauses (menus, the onboarding stop)
};

// Plays the states of an AnimatorController and calls the clips' events by method name. Advanced
// once per frame in the world's Animate phase (after routines, before LateUpdate) by the
// AnimationSystem, on the clock its updateMode names, times `speed` and the state's speed.
//
// One step: the current clip advances; every event whose time the clip passes fires in time
// order (an event at the clip's end fires when a one-shot clip ends, once; a looping clip fires
// its events on every loop); then the first transition whose conditions hold is taken (any-state
// ones first, then those from the current state, in list order). Only the current state's events
// fire, not those of a state fading out.
//
// Re-entry: an event may call Play/CrossFade or change parameters on this animator (the rest of
// the old clip's events for this step are then dropped), disable it, or destroy its object; the
// step stops at once in each case. Main thread only.
class Animator final : public Component {
 public:
  Animator();
  ~Animator() override;

  // Jumps to the state at the normalised time (0 = its start); no blend. False, with a warning,
  // when there is no such state.
  bool Play(std::string_view state, float normalizedTime = 0.0f);
  // Makes the state current at once (queries name it from now on) and blends from the previous
  // one over `duration` seconds of this animator's clock.
  bool CrossFade(std::string_view state, float duration, float normalizedTime = 0.0f);

  // Parameters are created by their first Set; reading an unknown one gives false or 0.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // A trigger stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // The current state's name; empty when the controller has no states.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view name) const;
  bool HasState(std::string_view name) const { return controller.FindState(name) >= 0; }
  // Clip time over clip length; grows past 1 on looping clips (the integer part counts loops),
  // stays at 1 at the end of a one-shot clip.
  float normalizedTime() const;
  float currentStateLength() const;
  bool isInTransition() const { return fromState_ >= 0; }
  // The current state's share of the pose, from 0 to 1 over a cross-fade; 1 otherwise.
  float blendWeight() const;
  // The state being faded out, or empty.
  const std::string& previousStateName() const;

  // Advances by dt seconds of this animator's clock (before speed); the AnimationSystem calls it.
  void Step(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  AnimatorController controller;
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;
  // Off: becoming active again after a deactivation restarts the default state and clears the
  // parameters.
  bool keepAnimatorStateOnDisable = false;

 private:
  enum class ParameterType { Bool, Int, Float, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type;
    float value;
  };

  Parameter* FindParameter(std::string_view name);
  const Parameter* FindParameter(std::string_view name) const;
  void SetParameter(std::string_view name, ParameterType type, float value);
  void EnsureState();
  void EnterState(int state, float normalizedTime, float fadeDuration);
  bool AdvanceClip(float dt);
  bool FireEventsBetween(double from, double to, bool includeStart);
  bool StillRunning(std::uint64_t serial) const;
  bool ConditionsHold(const AnimatorTransition& transition) const;
  bool ExitTimeReached(const AnimatorTransition& transition) const;
  bool TryTransitions();
  void ConsumeTriggers(const AnimatorTransition& transition);
  void ReportMissingReceiver(const std::string& method);

  AnimationSystem* system_ = nullptr;
  std::vector<Parameter> parameters_;
  int state_ = -1;
  double stateTime_ = 0.0;       // seconds into the current clip, unwrapped over loops
  double previousTime_ = 0.0;    // stateTime_ before this step (exit-time crossings)
  bool enteredThisStep_ = true;  // events at time 0 fire on the first step of a state
  int fromState_ = -1;
  float fadeDuration_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  std::uint64_t playSerial_ = 0;  // bumped by every change of state, to detect re-entry
  bool needsReset_ = false;
  bool reportedMissingReceiver_ = false;
};

}  // namespace rv
