#pragma once

#include "platform/engine/MeshRenderer.h"

namespace rv {

// A character model's body. Without skinning in this engine it is drawn as its primitive, posed
// by its object's transform; a query for MeshRenderer finds it too.
class SkinnedMeshRenderer final : public MeshRenderer {
 public:
  SkinnedMeshRenderer() = default;
};

}  // namespace rv
