#pragma once

#include "game/obstacles/VolumeObstacle.h"

namespace game {

// Reports SWIM: a hero with the power swims fast; other heroes wade slowly. The height of
// `obstacle` is the water level.
class WaterObstacle final : public VolumeObstacle {
 public:
  SuperPower power() const override;
};

}  // namespace game
