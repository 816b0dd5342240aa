/*
 * Sorts what enters the volume: colliders without a racer are ignored, the player's racer leads to
 * the level-complete event and the AI's to a teleport. Validate lets the content check report a
 * missing respawn point, and the trigger still tests for one itself.
 */
#include "game/flow/TriggerDeath.h"

#include "game/core/GameEvents.h"
#include "game/racers/BaseCharacter.h"
#include "game/racers/ObstacleUtil.h"
#include "platform/engine/Console.h"

namespace game {

void TriggerDeath::OnTriggerEnter(rv::Collider& other) {
  BaseCharacter* racer = ObstacleUtil::FindRacer(other);
  if (racer == nullptr) return;
  if (!ObstacleUtil::IsAI(*racer)) {
    // Only a running race can be lost.
    if (GameEvents::gameState == GameState::PLAYING) {
      GameEvents::EnterLevelComplete(LevelCompleteState::PLAYER_DIED);
    }
    return;
  }
  const rv::GameObject* respawn = respawnPoint.get();
  if (respawn == nullptr) {
    if (!reportedMissing_) {
      reportedMissing_ = true;
      rv::Console::Error("death volume has no respawn point; the AI racer cannot be put back",
                         &gameObject());
    }
    return;
  }
  const glm::vec3 spot = respawn->transform().position();
  // With the respawn point at (5, 2, 0) and the racer at z 1, it lands at (5, 2, 1).
  racer->Teleport({spot.x, spot.y, racer->transform().position().z});
}

std::optional<std::string> TriggerDeath::Validate() const {
  if (respawnPoint) return std::nullopt;
  return "death volume '" + gameObject().name() + "' has no respawnPoint";
}

}  // namespace game
