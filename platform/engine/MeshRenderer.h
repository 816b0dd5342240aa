#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/engine/Bounds.h"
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

  // The shapes' box has 8 corners: bits 0, 1 and 2 of `corner` pick the +x, +y and +z side.
  static constexpr int kCorners = 8;
  // A corner of the box that holds the shape, in the object's local units.
  glm::vec3 LocalCorner(int corner) const {
    const glm::vec3 side((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                         (corner & 4) ? 0.5f : -0.5f);
    return center + size * side;
  }

  // The world-space box around the shape's box (its eight corners placed in the world). Kept
  // until the object moves or `size` or `center` change, so a shape that stays put costs a
  // comparison.
  Bounds bounds() const;

 private:
  struct KeptBounds {
    std::uint64_t matrixStamp = 0;
    glm::vec3 size{0.0f};
    glm::vec3 center{0.0f};
    Bounds box;
  };
  mutable KeptBounds kept_;
};

}  // namespace rv
