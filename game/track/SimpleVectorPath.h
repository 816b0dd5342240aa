#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// A polyline through the world positions of `points` (a laser's cut line). The points are read
// when the length is first needed; the path expects them not to move afterwards.
class SimpleVectorPath final : public rv::Component {
 public:
  struct PositionAndDirection {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f};  // unit length, or zero when the path has no extent
  };

  std::vector<rv::Ref<rv::GameObject>> points;

  // Sum of the distances between consecutive points; computed on first use and cached.
  float totalLength();
  // The point `distance` along the path (clamped to [0, totalLength]) and the unit direction of
  // the segment it lies on. Zero-length segments are passed over, so no direction is ever NaN:
  // with fewer than two distinct points the direction is zero and the position is the first
  // point (the path's own position when there are no points).
  PositionAndDirection GetPositionAndDirection(float distance);
  glm::vec3 GetPosition(float distance) { return GetPositionAndDirection(distance).position; }

 private:
  std::vector<glm::vec3> LivePoints() const;

  float cachedLength_ = -1.0f;  // -1 until computed
};

}  // namespace game
