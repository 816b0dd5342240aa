#include "platform/engine/MeshRenderer.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/GameObject.h"

namespace rv {

Bounds MeshRenderer::bounds() const {
  const std::uint64_t stamp = transform().worldMatrixStamp();
  if (kept_.matrixStamp == stamp && kept_.size == size && kept_.center == center) {
    return kept_.box;
  }
  // The box's centre placed in the world, plus the world extent of its three half-edges.
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  const glm::vec3 middle(toWorld * glm::vec4(center, 1.0f));
  const glm::vec3 half = size * 0.5f;
  const glm::vec3 reach = glm::abs(glm::vec3(toWorld[0]) * half.x) +
                          glm::abs(glm::vec3(toWorld[1]) * half.y) +
                          glm::abs(glm::vec3(toWorld[2]) * half.z);
  const Bounds box{middle - reach, middle + reach};
  kept_ = {stamp, size, center, box};
  return box;
}

}  // namespace rv
