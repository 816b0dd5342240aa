#pragma once

#include <vector>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/PrimitiveShapes.h"

namespace minigames {

// The triangle list of the unit shape the front end draws for a mesh, built once (a capsule is
// approximated by its cylinder in the painting capture).
const std::vector<rv::ShapeVertex>& PaintShapeVertices(rv::PrimitiveMesh mesh);

}  // namespace minigames
