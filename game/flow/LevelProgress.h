#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace game {

// The HUD's level progress: the current and the next level number and the player's progress
// along the track. Holds what it shows as plain values; the widgets (two text labels and the
// slider) read them once the interface layer binds them.
class LevelProgress final : public rv::Component {
 public:
  LevelProgress() : rv::Component(rv::kUpdate) {}

  std::string startLevelText;  // the current level, as a plain decimal integer
  std::string nextLevelText;   // the level after it
  float sliderValue = 0.0f;    // GameManager::playerProgress, 0 to 1

  // Creation: subscribes to onReset.
  void Awake() override;
  // Every frame: sliderValue follows the player's progress.
  void Update() override;

  // Shows the level counter: startLevelText = level, nextLevelText = level + 1.
  void ShowLevel();

 private:
  rv::Subscription onReset_;
};

}  // namespace game
