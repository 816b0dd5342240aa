/*
 * Runs the base creation first, then publishes the new racer as `instance` and in RacerRegistry.
 */
#include "game/racers/PlayerCharacter.h"

#include "game/racers/RacerRegistry.h"

namespace game {

rv::Ref<PlayerCharacter> PlayerCharacter::instance;

void PlayerCharacter::Awake() {
  BaseCharacter::Awake();
  instance = rv::Ref<PlayerCharacter>(this);
  RacerRegistry::SetPlayer(rv::Ref<rv::GameObject>(gameObject()));
}

}  // namespace game
