#pragma once

#include "platform/engine/Collider.h"

namespace rv {

// A sphere of `radius` around `center`; the radius grows with the largest axis of the lossy scale.
class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

  PhysicsShape WorldShape() const override;
};

}  // namespace rv
