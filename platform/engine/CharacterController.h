#pragma once

#include <cstdint>

#include "platform/engine/Collider.h"

namespace rv {

// Which sides of the mover touched something during the last Move.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// True when any of `bits` is set in `flags`.
constexpr bool HasAny(CollisionFlags flags, CollisionFlags bits) {
  return (flags & bits) != CollisionFlags::None;
}

// The kinematic capsule mover: an upright capsule (`height` with caps, `radius`, `center`) that
// moves only through Move, sliding along solid colliders. It is itself a solid collider for rigid
// bodies and ray probes, and its capsule takes part in trigger overlaps like a rigid body's.
// Gravity is the caller's business.
class CharacterController final : public Collider {
 public:
  CharacterController();

  float height = 2.0f;
  float radius = 0.5f;
  // Kept as scene data; the mover keeps a fixed gap of kContactGap (at most skinWidth) from
  // what it touches.
  float skinWidth = 0.08f;
  // A side obstacle whose top is at most this far above the capsule's bottom is stepped onto.
  float stepOffset = 0.3f;
  // Surfaces steeper than this (degrees from horizontal) count as sides, not ground or ceiling.
  float slopeLimit = 45.0f;

  static constexpr float kContactGap = 0.001f;

  // Moves by `motion` (world units), sweeping against enabled solid colliders whose layer collides
  // with this object's layer (triggers, colliders under this object and ignored layers are passed
  // through) and sliding along what it hits, up to a few slides. Returns the touched sides. A
  // mover that is disabled or on an inactive object does nothing and returns None.
  // Cost: a lookup of the colliders near the swept capsule (by x) per slide; about 0.3 us on a
  // race track.
  CollisionFlags Move(const glm::vec3& motion);

  bool isGrounded() const { return HasAny(flags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return flags_; }
  // The displacement of the last Move divided by the game frame time it ran in.
  glm::vec3 velocity() const { return velocity_; }

  PhysicsShape WorldShape() const override;

 private:
  // Lifts `shape` onto a low side obstacle when there is room; false to treat it as a wall.
  bool TryStepOnto(const Collider& obstacle, PhysicsShape& shape, const glm::vec3& direction,
                   Physics& physics, int layer, float gap, glm::vec3& offset) const;

  CollisionFlags flags_ = CollisionFlags::None;
  glm::vec3 velocity_{0.0f};
};

}  // namespace rv
