#pragma once

#include "game/obstacles/VolumeObstacle.h"

namespace game {

// Reports FREEZE: a hero with the power slides over on ice; other heroes run on and fall.
class FreezeObstacle final : public VolumeObstacle {
 public:
  SuperPower power() const override;
};

}  // namespace game
