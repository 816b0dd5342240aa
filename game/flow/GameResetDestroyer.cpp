/*
 * Ties an object's life to the reset event, through a subscription held from its creation until
 * its destruction.
 */
#include "game/flow/GameResetDestroyer.h"

#include "game/core/GameEvents.h"
#include "platform/engine/World.h"

namespace game {

void GameResetDestroyer::Awake() {
  onReset_ = GameEvents::onReset.Subscribe([this] { DestroyObject(); });
}

void GameResetDestroyer::OnDestroy() { onReset_.Reset(); }

void GameResetDestroyer::DestroyObject() { world().Destroy(gameObject()); }

}  // namespace game
