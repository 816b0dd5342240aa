#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/MeshRenderer.h"

namespace rv {

// The unit shapes every MeshRenderer is drawn from, all centred on the origin with extents of one
// unit: a box, a sphere, a cylinder along Y, a plane in XZ facing +Y and a quad in XY facing -Z.
// Capsules are drawn as a cylinder and two spheres. One vertex buffer holds them all; needs a
// current OpenGL context for its whole life.
class PrimitiveMeshes {
 public:
  enum class Shape { Box, Sphere, Cylinder, Plane, Quad, Count };

  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
  };
  struct Range {
    int first = 0;
    int count = 0;
  };

  PrimitiveMeshes();
  ~PrimitiveMeshes();
  PrimitiveMeshes(const PrimitiveMeshes&) = delete;
  PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

  // Binds the shapes' vertex array (attributes 0 position, 1 normal, 2 uv).
  void Bind() const;
  // Draws one shape as triangles from the bound vertex array.
  void Draw(Shape shape) const;

  // The triangle list of a shape (also used by tests of the geometry).
  static std::vector<Vertex> Build(Shape shape);
  // The shape a renderer's mesh is drawn with (capsules: the cylinder).
  static Shape ShapeOf(PrimitiveMesh mesh);

 private:
  Range ranges_[static_cast<int>(Shape::Count)];
  unsigned int vertexArray_ = 0;
  unsigned int buffer_ = 0;
};

}  // namespace rv
