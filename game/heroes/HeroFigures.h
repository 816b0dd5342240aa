#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "game/heroes/HeroType.h"
#include "game/heroes/SuperPower.h"
#include "platform/engine/Color.h"
#include "platform/engine/SpriteFigures.h"

namespace rv {
class World;
}

namespace game {

struct Hero;

// The two colours of a hero's suit; no two heroes share both.
struct HeroColours {
  rv::Color main;
  rv::Color second;
};
HeroColours HeroColoursOf(HeroType type);

// The powers in a set, lowest flag first; none for an empty set.
std::vector<SuperPower> PowersIn(SuperPower powers);

// What a power does, in a word ("smash", "fly"...); "speed" for none.
const char* PowerWord(SuperPower power);
// A hero's powers in words, joined by " + " ("fly + smash + bulletproof"); "speed" for none.
std::string PowerLine(SuperPower powers);

// The badges that carry a hero's power symbols sit down the right edge of its figure, the first
// at the bottom; a hero without powers shows one badge with a speed streak. In the figure's unit
// square.
inline constexpr float kPowerBadgeRadius = 0.13f;
glm::vec2 PowerBadgeCentre(int index);

// A hero's flat figure for its icon: a light plate, the body in the hero's colours with its own
// silhouette feature (cape, fin, shield, hammer, helmet, wings...) and chest emblem, outlined in
// dark so it reads on any background, and one badge per power.
rv::SpriteFigures::Figure HeroFigure(HeroType type, SuperPower powers);

// Adds the symbol of one power (0: a speed streak) in a dark round badge.
void AddPowerBadge(rv::SpriteFigures::Figure& figure, SuperPower power, glm::vec2 centre,
                   float radius);

// Registers each hero's figure under the sprite name of its icon, so that the front end draws
// the icon as the figure wherever it appears (hero buttons, upgrade cards, unlock screens).
void AddHeroFigures(rv::World& world, const std::vector<Hero>& heroes);

}  // namespace game
