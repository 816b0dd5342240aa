#pragma once

#include <optional>

#include "game/heroes/HeroType.h"
#include "game/heroes/SuperPower.h"

namespace rv {
class GameObject;
}

namespace game {

// A place on the track that asks the player for a hero, as those who drive the game from outside
// see it (the bots, the screenshots): the object whose volume it spans, and what it asks for.
// Every power obstacle and the onboarding stop implement it.
class ITrackSite {
 public:
  virtual ~ITrackSite() = default;

  // The object whose collider (its own or a child's) spans the site along the track.
  virtual const rv::GameObject& siteVolume() const = 0;
  // The power a racer needs to pass; none for a stop that waits for a hero.
  virtual SuperPower sitePower() const = 0;
  // The hero a stop waits for; none for an obstacle.
  virtual std::optional<HeroType> siteHero() const { return std::nullopt; }
};

}  // namespace game
