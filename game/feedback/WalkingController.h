#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace game {

// Walks its object with the virtual joystick: while the stick is held the object moves along its
// forward axis at a speed set by the size of the vertical deflection (pulling down walks forward
// too) and turns about the vertical axis by the horizontal deflection. Drives the animator's
// "Walking" flag and "MovementSpeed" value. Game time; main thread only.
class WalkingController final : public rv::Component {
 public:
  WalkingController() : Component(rv::kUpdate) {}

  float maxRotationSpeed = 90.0f;  // scene data: degrees per second at full deflection
  float rotationSpeed = 0.0f;
  float yRot = 0.0f;               // degrees about the vertical axis
  float maxMovementSpeed = 10.0f;  // scene data: units per second at full deflection
  float movementFactor = 0.0f;
  float movementSpeed = 0.0f;
  rv::Ref<rv::Animator> anim;  // found below this object on the first frame
  bool isWalking = false;

  void StartWalking(glm::vec2 position);
  void StopWalking(glm::vec2 position);
  void HandleJoystick(glm::vec2 delta);

  // First frame: finds the animator and listens to the joystick.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  rv::Subscription onJoystickDown_;
  rv::Subscription onJoystickUp_;
  rv::Subscription onJoystickMoved_;
};

}  // namespace game
