#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Renderer.h"

namespace rv {

// A polyline drawn as a camera-facing strip (webs, laser beams). Positions are in world space, or
// in the object's local space when useWorldSpace is off. Width and colour go linearly from the
// first point to the last.
class LineRenderer final : public Renderer {
 public:
  // Room for a straight line from the start, so a line made at load time and drawn during play
  // (a tracer, a beam) allocates nothing then.
  LineRenderer() { positions.reserve(2); }

  std::size_t positionCount() const { return positions.size(); }
  // Resizing keeps the first points; new points are at the origin.
  void SetPositionCount(std::size_t count) { positions.resize(count); }
  // Out-of-range indices are ignored (read as the origin).
  void SetPosition(std::size_t index, const glm::vec3& position);
  glm::vec3 GetPosition(std::size_t index) const;
  void SetPositions(const std::vector<glm::vec3>& points) { positions = points; }
  // Point in world space, whatever useWorldSpace says.
  glm::vec3 GetWorldPosition(std::size_t index) const;

  std::vector<glm::vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;
  bool useWorldSpace = true;
};

}  // namespace rv
