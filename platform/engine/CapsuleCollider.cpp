/*
 * Reduces a capsule to a segment along one world axis plus a radius; a tilted capsule snaps to the
 * nearest axis.
 */
#include "platform/engine/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Transform.h"

namespace rv {

PhysicsShape CapsuleCollider::WorldShape() const {
  const int axis = std::clamp(direction, 0, 2);
  const WorldPose pose = ComputeWorldPose();
  const glm::vec3 scale = glm::abs(pose.scale);
  const float radiusScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = radius * radiusScale;
  // Height includes both caps: height 2 with radius 0.5 at unit scale leaves 0.5 each way. If the
  // caps use up the height, the shape is a sphere.
  const float halfSegment = std::max(height * scale[axis] * 0.5f - r, 0.0f);
  // The world axis nearest to the rotated capsule axis.
  glm::vec3 local(0.0f);
  local[axis] = 1.0f;
  const glm::vec3 world = pose.rotation * local;
  int worldAxis = 0;
  for (int i = 1; i < 3; ++i) {
    if (std::abs(world[i]) > std::abs(world[worldAxis])) worldAxis = i;
  }
  glm::vec3 extent(0.0f);
  extent[worldAxis] = halfSegment;
  const glm::vec3 c = pose.Apply(center);
  return {c - extent, c + extent, r};
}

}  // namespace rv
