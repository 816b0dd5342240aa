#pragma once

#include "platform/render/UiDrawer.h"

namespace rv {
class World;
}

namespace app {

// Sprite looks the world's figures do not cover, since the game has no art files: the help
// pointer as a white disc. (Hero icons are drawn as the figures the roster registers.)
rv::SpriteLooks MakeHeroLooks(rv::World& world);

}  // namespace app
