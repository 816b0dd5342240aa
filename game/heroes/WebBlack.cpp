/*
 * Replaces the line colour that Web asks for with opaque black.
 */
#include "game/heroes/WebBlack.h"

namespace game {

rv::Color WebBlack::LineColor() const { return {0.0f, 0.0f, 0.0f, 1.0f}; }

}  // namespace game
