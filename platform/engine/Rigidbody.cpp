/*
 * Registers bodies with the world's Physics while they are enabled and collects the forces put on
 * them. Instant modes write to the velocities directly, while the others add up in the pending
 * accelerations until a fixed step, so several calls combine.
 */
#include "platform/engine/Rigidbody.h"

#include "platform/engine/Physics.h"
#include "platform/engine/World.h"

namespace rv {
namespace {
std::uint64_t g_nextBodyOrder = 1;  // main thread only
}

// Each new body gets the next higher number, so no two share one.
Rigidbody::Rigidbody() : creationOrder_(g_nextBodyOrder++) {}

Rigidbody::~Rigidbody() {
  if (physics_ != nullptr) physics_->Unregister(*this);
}

void Rigidbody::OnEnable() {
  physics_ = &Physics::Of(world());
  physics_->Register(*this);
}

void Rigidbody::OnDisable() {
  if (physics_ != nullptr) physics_->Unregister(*this);
  physics_ = nullptr;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic) return;
  // A mass of 2 turns a force of 10 into 5. With a mass of zero or less, Force and Impulse add
  // nothing.
  const float inverseMass = mass > 0.0f ? 1.0f / mass : 0.0f;
  switch (mode) {
    case ForceMode::Force:
      pendingAcceleration_ += force * inverseMass;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocity += force * inverseMass;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (isKinematic) return;
  const float inverseMass = mass > 0.0f ? 1.0f / mass : 0.0f;
  switch (mode) {
    case ForceMode::Force:
      pendingAngularAcceleration_ += torque * inverseMass;
      break;
    case ForceMode::Acceleration:
      pendingAngularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      angularVelocity += torque * inverseMass;
      break;
    case ForceMode::VelocityChange:
      angularVelocity += torque;
      break;
  }
}

}  // namespace rv
