/*
 * Starts a racer's smash animation early; testing on every stay report, not just on entry, catches
 * one that gains SMASH while already inside.
 */
#include "game/flow/SmashAnimTrigger.h"

#include "game/racers/BaseCharacter.h"
#include "platform/engine/Collider.h"

namespace game {

void SmashAnimTrigger::OnTriggerStay(rv::Collider& other) {
  if (animPlayed) return;
  BaseCharacter* racer = other.gameObject().GetComponent<BaseCharacter>();
  if (racer == nullptr || !racer->HasSuperpower(SuperPower::SMASH)) return;
  racer->PlaySmashAnimation();
  animPlayed = true;
}

}  // namespace game
