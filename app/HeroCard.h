#pragma once

#include <string>

#include "game/heroes/HeroType.h"

namespace rv {
class World;
}

namespace app {

// Shows one hero on a race under way, for a screenshot of its looks: the player's racer switches
// to the hero, the HUD holds that hero's button alone (highlighted), and a card over the upper
// part of the screen shows the hero's figure large with its name and powers. False, with a
// one-line `error`, when the roster or the HUD is missing or has no such hero. Main thread only.
[[nodiscard]] bool ShowHeroCard(rv::World& world, game::HeroType type, std::string& error);

}  // namespace app
