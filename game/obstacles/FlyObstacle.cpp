/*
 * Answers FLY when asked for the volume's power and inherits the rest.
 */
#include "game/obstacles/FlyObstacle.h"

namespace game {

SuperPower FlyObstacle::power() const { return SuperPower::FLY; }

}  // namespace game
