/*
 * Supplies CLIMB as the volume's power; the rest is inherited from VolumeObstacle.
 */
#include "game/obstacles/ClimbObstacle.h"

namespace game {

SuperPower ClimbObstacle::power() const { return SuperPower::CLIMB; }

}  // namespace game
