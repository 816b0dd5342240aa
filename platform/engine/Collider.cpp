/*
 * Ties a collider's life to its world's physics registration and derives its world pose. Enabling
 * registers with the world's Physics and keeps the pointer; disabling or destruction unregisters
 * through that pointer. Bounds and single-collider rays both start from WorldShape, which
 * subclasses supply.
 */
#include "platform/engine/Collider.h"

#include <glm/geometric.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace rv {
namespace {
std::uint64_t g_nextColliderOrder = 1;  // main thread only, like all components
}

Collider::Collider(bool isMover) : creationOrder_(g_nextColliderOrder++), isMover_(isMover) {}

// Covers destruction while still registered; OnDisable nulls the pointer, so nothing is
// unregistered twice.
Collider::~Collider() {
  if (physics_ != nullptr) physics_->Unregister(*this);
}

void Collider::OnEnable() {
  physics_ = &Physics::Of(world());
  physics_->Register(*this);
}

void Collider::OnDisable() {
  if (physics_ != nullptr) physics_->Unregister(*this);
  physics_ = nullptr;
}

Bounds Collider::bounds() const { return WorldShape().bounds(); }

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject().GetComponentInParent<Rigidbody>(true);
}

std::optional<RaycastHit> Collider::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance) const {
  const float length = glm::length(direction);
  // A zero direction cannot be normalised and counts as a miss.
  if (length <= 0.0f) return std::nullopt;
  const glm::vec3 unit = direction / length;
  RaycastHit hit;
  if (!RayShape(origin, unit, maxDistance, WorldShape(), hit.distance, hit.normal)) {
    return std::nullopt;
  }
  hit.point = origin + unit * hit.distance;
  hit.collider = const_cast<Collider*>(this);
  return hit;
}

// The result refers to the kept member, so a call after a move overwrites what an earlier caller
// holds.
const Collider::WorldPose& Collider::ComputeWorldPose() const {
  const Transform& own = transform();
  const std::uint64_t stamp = own.worldMatrixStamp();
  if (stamp == keptPoseStamp_) return keptPose_;
  WorldPose& pose = keptPose_;
  pose = {own.localPosition(), own.localRotation(), own.localScale()};
  // Applies each ancestor's scale, rotation and translation, nearest first: x = 1 under an
  // unrotated parent at x = 10 with scale 2 gives 10 + 2 * 1 = 12.
  for (const Transform* parent = own.parent(); parent != nullptr; parent = parent->parent()) {
    pose.position =
        parent->localPosition() + parent->localRotation() * (parent->localScale() * pose.position);
    pose.rotation = parent->localRotation() * pose.rotation;
    pose.scale = parent->localScale() * pose.scale;
  }
  keptPoseStamp_ = stamp;
  return pose;
}

}  // namespace rv
