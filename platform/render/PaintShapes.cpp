/*
 * Builds the vertex list of every shape on the first call, keeps them in a function static and
 * answers references into it, so a caller may keep the reference.
 */
#include "platform/render/PaintShapes.h"

#include <array>

namespace rv {

const std::vector<PrimitiveMeshes::Vertex>& PaintShapeVertices(PrimitiveMesh mesh) {
  static const auto shapes = [] {
    std::array<std::vector<PrimitiveMeshes::Vertex>,
               static_cast<std::size_t>(PrimitiveMeshes::Shape::Count)>
        all;
    for (std::size_t i = 0; i < all.size(); ++i)
      all[i] = PrimitiveMeshes::Build(static_cast<PrimitiveMeshes::Shape>(i));
    return all;
  }();
  return shapes[static_cast<std::size_t>(PrimitiveMeshes::ShapeOf(mesh))];
}

}  // namespace rv
