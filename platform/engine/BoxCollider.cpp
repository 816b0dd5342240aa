/*
 * Reduces a scaled and rotated box to an axis-aligned world box with no rounding radius.
 */
#include "platform/engine/BoxCollider.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/engine/Transform.h"

namespace rv {

PhysicsShape BoxCollider::WorldShape() const {
  const WorldPose pose = ComputeWorldPose();
  const glm::vec3 half = glm::abs(size * pose.scale) * 0.5f;
  const glm::vec3 c = pose.Apply(center);
  if (pose.unrotated()) return {c - half, c + half, 0.0f};
  // The axis-aligned box around the rotated one: exact for quarter turns.
  const glm::mat3 rotation = glm::mat3_cast(pose.rotation);
  // Each world axis sums the absolute shares of the three local half extents: half extents (1, 1,
  // 1) turned 45 degrees about y become about (1.41, 1, 1.41).
  glm::vec3 worldHalf(0.0f);
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row)
      worldHalf[row] += std::abs(rotation[column][row]) * half[column];
  }
  return {c - worldHalf, c + worldHalf, 0.0f};
}

}  // namespace rv
