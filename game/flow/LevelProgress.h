#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace rv {
class RectTransform;
class UiSlider;
class UiText;
}  // namespace rv

namespace game {

// The HUD's level progress: the current and the next level number and the player's progress
// along the track, on a slider of its own object. The plain values stay readable without widgets;
// the labels and the slider show them when the scene gives them. `rivalMark`, when set, is moved
// along the bar to the rival's progress.
class LevelProgress final : public rv::Component {
 public:
  LevelProgress() : rv::Component(rv::kUpdate) {}

  rv::Ref<rv::UiText> startLevel;
  rv::Ref<rv::UiText> nextLevel;
  rv::Ref<rv::RectTransform> rivalMark;

  std::string startLevelText;  // the current level, as a plain decimal integer
  std::string nextLevelText;   // the level after it
  float sliderValue = 0.0f;    // GameManager::playerProgress, 0 to 1
  float rivalValue = 0.0f;     // the rival's progress, 0 to 1

  // Creation: subscribes to onReset and finds the slider.
  void Awake() override;
  // Every frame: the slider follows the player's progress, the mark the rival's.
  void Update() override;

  // Shows the level counter: startLevelText = level, nextLevelText = level + 1.
  void ShowLevel();

 private:
  rv::Subscription onReset_;
  rv::Ref<rv::UiSlider> slider_;
};

}  // namespace game
