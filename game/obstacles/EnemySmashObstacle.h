#pragma once

#include "game/obstacles/SmashEnemyParts.h"
#include "game/obstacles/SmashObstacle.h"

namespace game {

// An enemy that blocks the way: a SMASH hero knocks it down, any other hero is punched back.
class EnemySmashObstacle final : public SmashObstacle, public SmashEnemyParts {
 public:
  void Awake() override;
  // Releases the racer and falls apart as a ragdoll. No haptics.
  void Smash(BaseCharacter& character) override;
  // Plays "Smash" and knocks the racer back (a knock-back already running is not restarted).
  void CannotSmash(BaseCharacter& character) override;
};

}  // namespace game
