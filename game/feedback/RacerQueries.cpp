/*
 * Answers questions about racers from live objects: the player's hero through
 * PlayerCharacter::instance, and whose racer a node belongs to through the isAI flag of its
 * BaseCharacter.
 */
#include "game/feedback/RacerQueries.h"

#include "game/heroes/Hero.h"
#include "game/racers/BaseCharacter.h"
#include "game/racers/PlayerCharacter.h"
#include "platform/engine/GameObject.h"

namespace game {

const Hero* RacerQueries::PlayerCurrentHero() {
  const PlayerCharacter* player = PlayerCharacter::instance.get();
  return player != nullptr ? player->currentHero : nullptr;
}

bool RacerQueries::IsPlayerRacerAt(const rv::GameObject& object) {
  const BaseCharacter* racer = object.GetComponentInParent<BaseCharacter>(true);
  return racer != nullptr && !racer->isAI;
}

}  // namespace game
