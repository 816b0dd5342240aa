/*
 * Answers the volume obstacle's power query with FREEZE; the rest is inherited.
 */
#include "game/heroes/FreezeObstacle.h"

namespace game {

SuperPower FreezeObstacle::power() const { return SuperPower::FREEZE; }

}  // namespace game
