#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Bounds.h"

namespace rv {

// Every collider shape in world space, as a "rounded box": an axis-aligned core box (possibly
// flat or a single point) grown by a radius. A box has radius 0, a sphere a point core, an
// axis-aligned capsule a segment core. Distances between two such shapes are exact, and sweeping
// one against another is a ray against their Minkowski sum, which is again a rounded box.
struct PhysicsShape {
  glm::vec3 coreMin{0.0f};
  glm::vec3 coreMax{0.0f};
  float radius = 0.0f;

  Bounds bounds() const { return {coreMin - glm::vec3(radius), coreMax + glm::vec3(radius)}; }
  glm::vec3 coreCenter() const { return (coreMin + coreMax) * 0.5f; }
  PhysicsShape Translated(const glm::vec3& delta) const {
    return {coreMin + delta, coreMax + delta, radius};
  }
};

// How `a` overlaps `b`: moving `a` by normal * depth separates them (depth < 0: apart by -depth).
struct ShapeContact {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float depth = 0.0f;
  glm::vec3 point{0.0f};  // on the surface of b
};

// Signed distance from a point to the shape's surface (negative inside).
float ShapeDistance(const PhysicsShape& shape, const glm::vec3& point);
// Contact between a and b when they are closer than `tolerance` (an overlap or a near touch).
bool ShapeContactOf(const PhysicsShape& a, const PhysicsShape& b, float tolerance,
                    ShapeContact& out);
// First entry of the ray (unit direction) into the shape within maxDistance. A ray that starts
// inside the shape does not hit it.
bool RayShape(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
              const PhysicsShape& shape, float& distance, glm::vec3& normal);
// The shape that the centre of `moving`'s core sweeps against: sweeping `moving` into `target`
// is a ray from moving.coreCenter() into the result.
PhysicsShape MinkowskiSum(const PhysicsShape& target, const PhysicsShape& moving);

}  // namespace rv
