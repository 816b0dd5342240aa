/*
 * Brings the level loop's state to the HUD by two routes: progress is polled every frame, while
 * the level numbers are refreshed on each reset event. Both store the plain values before touching
 * a widget, and both leave the old values in place when there is no level loop.
 */
#include "game/flow/LevelProgress.h"

#include "game/core/GameEvents.h"
#include "game/flow/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiSlider.h"
#include "platform/engine/UiText.h"

namespace game {

void LevelProgress::Awake() {
  onReset_ = GameEvents::onReset.Subscribe([this] { ShowLevel(); });
  slider_ = gameObject().GetComponent<rv::UiSlider>();
}

void LevelProgress::Update() {
  const GameManager* game = GameManager::instance.In(world()).get();
  if (game == nullptr) return;
  sliderValue = game->playerProgress();
  rivalValue = game->rivalProgress();
  if (rv::UiSlider* slider = slider_.get()) slider->SetValue(sliderValue);
  if (rv::RectTransform* mark = rivalMark.get()) {
    // Both anchors get the same x and keep their own y, so a rival at 0.25 moves the mark sideways
    // without changing its height.
    mark->SetAnchorMin({rivalValue, mark->anchorMin().y});
    mark->SetAnchorMax({rivalValue, mark->anchorMax().y});
  }
}

void LevelProgress::ShowLevel() {
  const GameManager* game = GameManager::instance.In(world()).get();
  if (game == nullptr) return;
  const int level = game->level();
  startLevelText = std::to_string(level);
  nextLevelText = std::to_string(level + 1);
  if (rv::UiText* label = startLevel.get()) label->text = startLevelText;
  if (rv::UiText* label = nextLevel.get()) label->text = nextLevelText;
}

}  // namespace game
