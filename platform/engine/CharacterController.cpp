/*
 * Moves an upright capsule by sweeping it and sliding along what it hits. Move first resolves
 * existing overlaps, then repeatedly sweeps the remaining motion, stopping short of each hit and
 * either stepping onto a low obstacle or deflecting along the surface. The working shape and the
 * offset advance together; the transform is written once at the end, before physics is notified.
 */
#include "platform/engine/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"

namespace rv {
namespace {

// Slides per Move: a corner takes two, a third catches a ledge after a step.
constexpr int kMaxSlides = 4;
constexpr float kMinMotion = 1e-7f;

}  // namespace

CharacterController::CharacterController() : Collider(true) {}

PhysicsShape CharacterController::WorldShape() const {
  // Upright whatever the object's rotation.
  const WorldPose pose = ComputeWorldPose();
  const glm::vec3 scale = glm::abs(pose.scale);
  const float r = radius * std::max(scale.x, scale.z);
  const float halfSegment = std::max(height * scale.y * 0.5f - r, 0.0f);
  const glm::vec3 c = pose.Apply(center);
  return {c - glm::vec3(0.0f, halfSegment, 0.0f), c + glm::vec3(0.0f, halfSegment, 0.0f), r};
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
  flags_ = CollisionFlags::None;
  if (!isActiveAndEnabled()) return flags_;
  Physics& physics = Physics::Of(world());
  const int layer = gameObject().layer();
  const float gap = std::min(kContactGap, std::max(skinWidth, 0.0f));
  const float groundCos = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));

  PhysicsShape shape = WorldShape();
  // This push-out is part of the offset, so it also counts towards the reported velocity.
  glm::vec3 offset = physics.Depenetrate(*this, shape, layer, gap);
  shape = shape.Translated(offset);
  glm::vec3 remaining = motion;
  for (int slide = 0; slide < kMaxSlides && glm::length(remaining) > kMinMotion; ++slide) {
    const auto hit = physics.SweepShape(*this, shape, remaining, layer);
    if (!hit) {
      shape = shape.Translated(remaining);
      offset += remaining;
      break;
    }
    const float length = glm::length(remaining);
    const glm::vec3 direction = remaining / length;
    // Stops a gap short of the surface; a hit nearer than the gap gives no travel rather than a
    // backward move.
    const float travel = std::max(hit->distance - gap, 0.0f);
    shape = shape.Translated(direction * travel);
    offset += direction * travel;
    glm::vec3 leftover = direction * (length - travel);
    // With a slope limit of 45 degrees groundCos is about 0.707, so a normal with y = 0.8 is
    // ground and one with y = 0.5 is a wall or a step.
    if (hit->normal.y >= groundCos) {
      flags_ |= CollisionFlags::Below;
    } else if (hit->normal.y <= -groundCos) {
      flags_ |= CollisionFlags::Above;
    } else if (TryStepOnto(*hit->collider, shape, direction, physics, layer, gap, offset)) {
      flags_ |= CollisionFlags::Below;
      // After a step the leftover motion keeps its direction, and the next sweep starts from the
      // raised shape.
      remaining = leftover;
      continue;
    } else {
      flags_ |= CollisionFlags::Sides;
    }
    // Removes the part of the motion along the normal: (1, -1, 0) on a flat floor becomes (1, 0,
    // 0).
    remaining = leftover - glm::dot(leftover, hit->normal) * hit->normal;
  }
  if (offset != glm::vec3(0.0f)) {
    transform().SetPosition(transform().position() + offset);
    physics.OnMoverMoved(*this);
  }
  const float dt = world().time().deltaTime();
  velocity_ = dt > 0.0f ? offset / dt : glm::vec3(0.0f);
  return flags_;
}

bool CharacterController::TryStepOnto(const Collider& obstacle, PhysicsShape& shape,
                                      const glm::vec3& direction, Physics& physics, int layer,
                                      float gap, glm::vec3& offset) const {
  // Only mostly horizontal motion may step, so falling or jumping against an edge does not lift
  // the character.
  if (stepOffset <= 0.0f || std::abs(direction.y) > 0.5f) return false;
  const float rise = obstacle.bounds().max.y - shape.bounds().min.y;
  if (rise <= 0.0f || rise > stepOffset) return false;
  const glm::vec3 lift(0.0f, rise + gap, 0.0f);
  const PhysicsShape raised = shape.Translated(lift);
  // Shape and offset change only once the raised position is known to be free; on failure the
  // caller treats the hit as a side contact.
  if (physics.OverlapsSolid(*this, raised, layer)) return false;
  shape = raised;
  offset += lift;
  return true;
}

}  // namespace rv
