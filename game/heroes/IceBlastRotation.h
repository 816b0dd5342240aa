#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// Turns its object every frame to look at a point kLead units ahead of `targetRoot` along the
// target's forward axis, with +y up (the ice blast aims ahead of the racer).
class IceBlastRotation final : public rv::Component {
 public:
  IceBlastRotation();

  rv::Ref<rv::GameObject> targetRoot;

  void Update() override;

  static constexpr float kLead = 2.0f;
};

}  // namespace game
