/*
 * Publishes the player's racer as its world's instance once base creation has finished.
 */
#include "game/racers/PlayerCharacter.h"

namespace game {

WorldInstance<PlayerCharacter> PlayerCharacter::instance;

void PlayerCharacter::Awake() {
  BaseCharacter::Awake();
  instance.In(world()) = rv::Ref<PlayerCharacter>(this);
}

}  // namespace game
