#pragma once

#include "platform/engine/Collider.h"

namespace rv {

// A box of `size` around `center`, in the object's local space.
class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1.0f};

  PhysicsShape WorldShape() const override;
};

}  // namespace rv
