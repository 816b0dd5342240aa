/*
 * Keeps a box as its two corners and derives centre and sizes from them; both tests expect min <=
 * max on each axis and count touching faces, so x ranges 0..1 and 1..2 intersect.
 */
#pragma once

#include <glm/vec3.hpp>

namespace rv {

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  bool Intersects(const Bounds& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
           other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
  }
  bool Contains(const glm::vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
  }
};

}  // namespace rv
