#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/MeshRenderer.h"

namespace rv {

// The unit shapes every MeshRenderer is drawn from, all centred on the origin with extents of one
// unit: a box, a sphere, a cylinder along Y, a plane in XZ facing +Y and a quad in XY facing -Z.
// The front end draws them; the painting passes rasterise the same triangles on the CPU.
enum class PrimitiveShape { Box, Sphere, Cylinder, Plane, Quad, Count };

struct ShapeVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// The triangle list of a shape.
std::vector<ShapeVertex> BuildPrimitiveShape(PrimitiveShape shape);
// The shape a renderer's mesh is drawn with (capsules: the cylinder).
PrimitiveShape PrimitiveShapeOf(PrimitiveMesh mesh);

}  // namespace rv
