#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace rv {

class Physics;

enum class ForceMode {
  Force,           // mass-scaled, over the next fixed step
  Impulse,         // mass-scaled, at once
  VelocityChange,  // at once, whatever the mass
  Acceleration,    // over the next fixed step, whatever the mass
};

enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                           static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(bits)) != 0;
}

// A body moved by the physics step. Kinematic bodies are moved by game code only (their colliders
// act like static ones, and forces are ignored); simulated ones fall with Physics::gravity, are
// damped by `drag`, move by `velocity` and turn by `angularVelocity` (radians per second, world
// axes) on every fixed step, and are pushed out of solid colliders. The colliders on this object
// and on descendants without a body of their own belong to it.
class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1.0f;
  float drag = 0.0f;          // 1/s: the velocity loses drag * dt of itself per step
  float angularDrag = 0.05f;  // 1/s, likewise for angularVelocity
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  // Impulse and VelocityChange change velocity at once; Force and Acceleration are applied on the
  // next fixed step. Ignored on kinematic bodies.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Likewise for angularVelocity, with a unit inertia per unit of mass.
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // Simulated now: not kinematic, enabled, on an active object, not being destroyed.
  bool isSimulated() const { return !isKinematic && isActiveAndEnabled(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;

  Physics* physics_ = nullptr;  // set while registered
  std::uint64_t creationOrder_;
  glm::vec3 pendingAcceleration_{0.0f};
  glm::vec3 pendingAngularAcceleration_{0.0f};
};

}  // namespace rv
