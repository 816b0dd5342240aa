#pragma once

#include <vector>

#include "game/heroes/HeroType.h"
#include "game/heroes/SuperPower.h"
#include "platform/engine/Ref.h"

namespace rv {
class GameObject;
class World;
}  // namespace rv

namespace app {

// Where something on the track asks the player for a hero, as a player sees it: the start of
// its volume along the track (+x) and what it asks for.
struct ObstacleSite {
  float startX = 0.0f;
  float endX = 0.0f;
  game::SuperPower power{};  // the power an obstacle needs; none for an onboarding stop
  bool onboarding = false;   // a stop that waits for `hero`
  game::HeroType hero{};
};

// Every obstacle and onboarding volume in the world's active scene, ordered by startX.
std::vector<ObstacleSite> FindObstacleSites(rv::World& world);

}  // namespace app
