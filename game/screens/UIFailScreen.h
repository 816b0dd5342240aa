#pragma once

#include "game/core/WorldInstance.h"
#include "game/screens/UIBaseScreen.h"
#include "platform/engine/Event.h"

namespace game {

// Shown after a lost race (the AI won or the player's racer died); its continue button returns to
// the menu at once, while its own hide animation still runs.
class UIFailScreen final : public UIBaseScreen {
 public:
  static WorldInstance<UIFailScreen> instance;

  // Scene data.
  rv::Ref<rv::UiButton> continueButton;  // bound to OnClickContinue at creation

  // Creation: becomes `instance`, the base creation, binds the button, follows onLevelComplete.
  void Awake() override;
  // Hide, then EnterReset without waiting for the hide to end.
  void OnClickContinue();

 private:
  rv::Subscription onLevelComplete_;
};

}  // namespace game
