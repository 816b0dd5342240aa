#pragma once

#include "platform/engine/Collider.h"

namespace rv {

// A capsule of total `height` (end caps included) along the local axis `direction` (0 = x,
// 1 = y, 2 = z). The radius grows with the larger of the two other axes of the lossy scale.
class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  PhysicsShape WorldShape() const override;
};

}  // namespace rv
