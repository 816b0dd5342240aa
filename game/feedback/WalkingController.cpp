/*
 * Moves and turns its object from the joystick's static events. Press and release switch walking
 * and the animator flag, move events store the speeds, and Update applies them over the frame
 * time. The stored speeds outlast a release, so isWalking alone stops the motion.
 */
#include "game/feedback/WalkingController.h"

#include <cmath>

#include "game/feedback/SimpleJoystick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

void WalkingController::Start() {
  anim = rv::Ref<rv::Animator>(gameObject().GetComponentInChildren<rv::Animator>(true));
  onJoystickDown_ = SimpleJoystick::onJoystickDown.Subscribe(
      [this](glm::vec2 position) { StartWalking(position); });
  onJoystickUp_ =
      SimpleJoystick::onJoystickUp.Subscribe([this](glm::vec2 position) { StopWalking(position); });
  onJoystickMoved_ =
      SimpleJoystick::onJoystickMoved.Subscribe([this](glm::vec2 delta) { HandleJoystick(delta); });
}

// The handlers capture this and the events are static, so the subscriptions must end with the
// object.
void WalkingController::OnDestroy() {
  onJoystickDown_.Reset();
  onJoystickUp_.Reset();
  onJoystickMoved_.Reset();
}

void WalkingController::StartWalking(glm::vec2) {
  isWalking = true;
  if (anim) anim->SetBool("Walking", true);
}

void WalkingController::StopWalking(glm::vec2) {
  isWalking = false;
  if (anim) anim->SetBool("Walking", false);
}

void WalkingController::HandleJoystick(glm::vec2 delta) {
  // With the default limits, a stick at (0.5, -0.8) gives 8 units per second forward and 45
  // degrees per second of turn.
  movementFactor = std::abs(delta.y);
  movementSpeed = movementFactor * maxMovementSpeed;
  if (anim) anim->SetFloat("MovementSpeed", movementFactor);
  rotationSpeed = delta.x * maxRotationSpeed;
}

void WalkingController::Update() {
  if (!isWalking) return;
  const float dt = world().time().deltaTime();
  rv::Transform& node = transform();
  node.SetPosition(node.position() + node.forward() * (movementSpeed * dt));
  yRot += rotationSpeed * dt;
  // The rotation is rebuilt from yRot alone, so pitch and roll become 0 and turns made elsewhere
  // are overwritten.
  node.SetEulerAngles({0.0f, yRot, 0.0f});
}

}  // namespace game
