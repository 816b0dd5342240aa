/*
 * Bounds-checked access to the points of a line, with conversion to world space on request.
 */
#include "platform/engine/LineRenderer.h"

#include "platform/engine/GameObject.h"

namespace rv {

void LineRenderer::SetPosition(std::size_t index, const glm::vec3& position) {
  if (index < positions.size()) positions[index] = position;
}

glm::vec3 LineRenderer::GetPosition(std::size_t index) const {
  return index < positions.size() ? positions[index] : glm::vec3(0.0f);
}

glm::vec3 LineRenderer::GetWorldPosition(std::size_t index) const {
  // An out-of-range index gives the zero point, which is still transformed when useWorldSpace is
  // off.
  const glm::vec3 point = GetPosition(index);
  return useWorldSpace ? point : transform().TransformPoint(point);
}

}  // namespace rv
