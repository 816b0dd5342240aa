/*
 * Supplies the power that VolumeObstacle's reports and sitePower() pass on.
 */
#include "game/obstacles/WaterObstacle.h"

namespace game {

SuperPower WaterObstacle::power() const { return SuperPower::SWIM; }

}  // namespace game
