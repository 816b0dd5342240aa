/*
 * Overrides the inherited line colour with opaque red.
 */
#include "game/heroes/Laser.h"

namespace game {

rv::Color Laser::LineColor() const { return {1.0f, 0.0f, 0.0f, 1.0f}; }

}  // namespace game
