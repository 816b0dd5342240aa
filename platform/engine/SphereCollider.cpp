/*
 * Computes a sphere's shape in world space from its object's pose.
 */
#include "platform/engine/SphereCollider.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace rv {

PhysicsShape SphereCollider::WorldShape() const {
  const WorldPose pose = ComputeWorldPose();
  // Without abs, scale (-3, 1, 1) would multiply the radius by 1, not 3.
  const glm::vec3 scale = glm::abs(pose.scale);
  const glm::vec3 c = pose.Apply(center);
  return {c, c, radius * std::max(scale.x, std::max(scale.y, scale.z))};
}

}  // namespace rv
