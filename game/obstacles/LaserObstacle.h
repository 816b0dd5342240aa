#pragma once

#include "game/obstacles/VolumeObstacle.h"

namespace game {

// Reports LASER in front of a metal obstacle: `obstacle` must carry a MetalObstacle, which the
// racer cuts (with the power) or presses against (without).
class LaserObstacle final : public VolumeObstacle {
 public:
  SuperPower power() const override;
  std::optional<std::string> Validate() const override;
};

}  // namespace game
