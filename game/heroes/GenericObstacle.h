#pragma once

#include <optional>
#include <string>

#include "game/heroes/SuperPower.h"
#include "platform/engine/Component.h"

namespace game {

// A volume that reports the power set in the scene (SHRINK: a passage only a shrunk racer fits
// through), passing its track segment's object on reach and on leave.
class GenericObstacle final : public rv::Component {
 public:
  // Scene data.
  SuperPower power = SuperPower::SHRINK;

  void OnTriggerStay(rv::Collider& other) override;
  void OnTriggerExit(rv::Collider& other) override;
};

}  // namespace game
