/*
 * Joins the smash obstacle's racer handling to the enemy body: Awake readies both bases, Smash
 * collapses the enemy, and CannotSmash punches the racer back.
 */
#include "game/obstacles/EnemySmashObstacle.h"

#include "game/racers/BaseCharacter.h"
#include "game/racers/ObstacleUtil.h"

namespace game {

void EnemySmashObstacle::Awake() {
  SmashObstacle::Awake();
  PrepareParts(gameObject());
}

void EnemySmashObstacle::Smash(BaseCharacter& character) {
  ReleaseRacer(character);
  // A later racer is still released above, but the ragdoll is thrown only once.
  if (smashed) return;
  SwitchTriggerOff();
  FallApart();
  smashed = true;
}

void EnemySmashObstacle::CannotSmash(BaseCharacter& character) {
  if (rv::Animator* animator = anim.get()) ObstacleUtil::PlayPunch(*animator);
  character.KnockBack(SuperPower::SMASH, kKnockBackSpeed, kKnockBackTime);
}

}  // namespace game
