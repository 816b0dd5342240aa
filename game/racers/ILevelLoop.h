#pragma once

#include "game/heroes/HeroType.h"

namespace rv {
class Component;
}

namespace game {

struct Hero;

// What a racer asks of the level loop that created it: the roster's heroes and whether the
// player is being taught a new hero. The level loop implements it and registers on creation.
class ILevelLoop {
 public:
  virtual ~ILevelLoop() = default;

  // The level loop registered last in the current world, or null.
  static ILevelLoop* Current();
  // Makes `loop` (a component that implements this interface) the current one.
  static void Register(rv::Component& loop);

  // The first roster entry of that type, or null (also without a roster).
  virtual Hero* LevelHero(HeroType type) const = 0;
  // True while the hero unlocked last has not finished its onboarding.
  virtual bool onboardingUnderWay() const = 0;
};

}  // namespace game
