#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/core/WorldEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace game {

// A virtual joystick on the primary pointer: a press (not on an interface element) sets the
// centre, dragging deflects the stick, releasing centres it. Screen pixels; main thread only.
// The events are class-wide: every joystick raises them, and listeners that can be destroyed
// must hold their Subscription.
class SimpleJoystick final : public rv::Component {
 public:
  SimpleJoystick() : Component(rv::kUpdate) {}

  glm::vec2 normalizedDeltaPos{0.0f};  // last reported deflection, each axis in [-1, 1]

  static WorldEvent<glm::vec2> onJoystickMoved;  // deflection, every frame while held
  static WorldEvent<glm::vec2> onJoystickDown;   // press position
  static WorldEvent<glm::vec2> onJoystickUp;     // release position (on every release)

  // The drag, as a fraction of the screen width, that gives full deflection on either axis.
  // Scene data. At 0 any drag is full deflection (its sign per axis), with one console warning.
  float sensitivity = 0.0f;
  float aspectRatio = 0.0f;  // screen width / height, measured on the first frame
  glm::vec3 mouseDownPos{0.0f};
  glm::vec3 deltaPos{0.0f};
  bool mouseDown = false;

  // First frame: measures aspectRatio.
  void Start() override;
  // Press, release, then the deflection while a press is tracked.
  void Update() override;

 private:
  float Deflection(float drag, float fullDrag);

  bool warnedAboutSensitivity_ = false;
};

}  // namespace game
