#pragma once

#include <vector>

#include "platform/engine/PrimitiveShapes.h"

namespace rv {

// The unit shapes of PrimitiveShape on the card. Capsules are drawn as a cylinder and two spheres.
// One vertex buffer holds them all; needs a current OpenGL context for its whole life.
class PrimitiveMeshes {
 public:
  using Shape = PrimitiveShape;
  using Vertex = ShapeVertex;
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

  static std::vector<Vertex> Build(Shape shape) { return BuildPrimitiveShape(shape); }
  static Shape ShapeOf(PrimitiveMesh mesh) { return PrimitiveShapeOf(mesh); }

 private:
  Range ranges_[static_cast<int>(Shape::Count)];
  unsigned int vertexArray_ = 0;
  unsigned int buffer_ = 0;
};

}  // namespace rv
