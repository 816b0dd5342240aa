/*
 * Builds the vertex list of each primitive shape on the first call and then hands out references
 * into that one static table.
 */
#include "minigames/painting/PaintShapes.h"

#include <array>

namespace minigames {

const std::vector<rv::ShapeVertex>& PaintShapeVertices(rv::PrimitiveMesh mesh) {
  static const auto shapes = [] {
    std::array<std::vector<rv::ShapeVertex>, static_cast<std::size_t>(rv::PrimitiveShape::Count)>
        all;
    for (std::size_t i = 0; i < all.size(); ++i)
      all[i] = rv::BuildPrimitiveShape(static_cast<rv::PrimitiveShape>(i));
    return all;
  }();
  // Indexed by shape, so meshes that map to one shape share a list.
  return shapes[static_cast<std::size_t>(rv::PrimitiveShapeOf(mesh))];
}

}  // namespace minigames
