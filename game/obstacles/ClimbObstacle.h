#pragma once

#include "game/obstacles/VolumeObstacle.h"

namespace game {

// Reports CLIMB: a hero with the power climbs straight up while in the volume; other heroes are
// blocked.
class ClimbObstacle final : public VolumeObstacle {
 public:
  SuperPower power() const override;
};

}  // namespace game
