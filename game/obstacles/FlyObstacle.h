#pragma once

#include "game/obstacles/VolumeObstacle.h"

namespace game {

// Reports FLY: a hero with the power flies over the gap; other heroes run on and fall.
class FlyObstacle final : public VolumeObstacle {
 public:
  SuperPower power() const override;
};

}  // namespace game
