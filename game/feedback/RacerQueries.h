#pragma once

namespace rv {
class GameObject;
}

namespace game {

struct Hero;

// What the feedback components need to know about the racers, kept in one place.
// Main thread only.
class RacerQueries {
 public:
  RacerQueries() = delete;

  // The current hero of the player's racer; null without a live player racer or before its first
  // hero.
  static const Hero* PlayerCurrentHero();
  // Whether the nearest racer at or above `object` is the player's (not the AI's); false when
  // `object` belongs to no racer.
  static bool IsPlayerRacerAt(const rv::GameObject& object);
};

}  // namespace game
