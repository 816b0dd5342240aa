#pragma once

#include "platform/render/UiDrawer.h"

namespace rv {
class World;
}

namespace app {

// Hero icons for the window, since the game has no art files: a hero's icon sprite is drawn as a
// bust in the colour of that hero's model on the racers, and the help pointer as a white disc.
// The looks are read from the world's roster and racer models the first time an icon is drawn
// after they exist. The world must outlive the returned function. Main thread only.
rv::SpriteLooks MakeHeroLooks(rv::World& world);

}  // namespace app
