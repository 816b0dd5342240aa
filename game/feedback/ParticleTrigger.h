#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// Switches on its effect objects when any collider enters its trigger volume (what entered is
// not checked). Objects that are gone are skipped.
class ParticleTrigger final : public rv::Component {
 public:
  std::vector<rv::Ref<rv::GameObject>> particlesToTrigger;  // scene data

  void Awake() override;  // prepares the effects, so that switching them on builds nothing
  void OnTriggerEnter(rv::Collider& other) override;
};

}  // namespace game
