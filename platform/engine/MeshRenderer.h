#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Renderer.h"

namespace rv {

// The primitive shapes the front end can draw; the game builds its art from them.
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, Quad };

// Draws one primitive of `size` (full extents in local units, centred on the object and offset by
// `center`) with the renderer's material.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;

  PrimitiveMesh mesh = PrimitiveMesh::Box;
  glm::vec3 size{1.0f};
  glm::vec3 center{0.0f};
};

}  // namespace rv
