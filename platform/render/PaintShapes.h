#pragma once

#include <vector>

#include "platform/engine/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"

namespace rv {

// The triangle list of the unit shape the front end draws for a mesh, built once (a capsule is
// approximated by its cylinder in the painting capture).
const std::vector<PrimitiveMeshes::Vertex>& PaintShapeVertices(PrimitiveMesh mesh);

}  // namespace rv
