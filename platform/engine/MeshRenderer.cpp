#include "platform/engine/MeshRenderer.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <limits>

#include "platform/engine/GameObject.h"

namespace rv {

Bounds MeshRenderer::bounds() const {
  const std::uint64_t stamp = transform().worldMatrixStamp();
  if (kept_.matrixStamp == stamp && kept_.size == size && kept_.center == center) {
    return kept_.box;
  }
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  Bounds box{glm::vec3(std::numeric_limits<float>::max()),
             glm::vec3(std::numeric_limits<float>::lowest())};
  for (int corner = 0; corner < kCorners; ++corner) {
    const glm::vec3 point(toWorld * glm::vec4(LocalCorner(corner), 1.0f));
    box.min = glm::min(box.min, point);
    box.max = glm::max(box.max, point);
  }
  kept_ = {stamp, size, center, box};
  return box;
}

}  // namespace rv
