/*
 * Answers FREEZE when asked for the volume's power and inherits the rest.
 */
#include "game/obstacles/FreezeObstacle.h"

namespace game {

SuperPower FreezeObstacle::power() const { return SuperPower::FREEZE; }

}  // namespace game
