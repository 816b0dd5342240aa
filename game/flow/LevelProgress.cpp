#include "game/flow/LevelProgress.h"

#include "game/core/GameEvents.h"
#include "game/flow/GameManager.h"

namespace game {

void LevelProgress::Awake() {
  onReset_ = GameEvents::onReset.Subscribe([this] { ShowLevel(); });
}

void LevelProgress::Update() {
  if (GameManager::instance) sliderValue = GameManager::instance->playerProgress();
}

void LevelProgress::ShowLevel() {
  if (!GameManager::instance) return;
  const int level = GameManager::instance->level();
  startLevelText = std::to_string(level);
  nextLevelText = std::to_string(level + 1);
}

}  // namespace game
