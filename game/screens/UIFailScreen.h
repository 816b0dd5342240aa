#pragma once

#include "game/core/GameEvents.h"
#include "game/core/WorldInstance.h"
#include "game/screens/UIBaseScreen.h"
#include "platform/engine/Event.h"

namespace rv {
class UiText;
}

namespace game {

// Shown after a lost race (the AI won or the player's racer died); its continue button returns to
// the menu at once, while its own hide animation still runs.
class UIFailScreen final : public UIBaseScreen {
 public:
  static WorldInstance<UIFailScreen> instance;

  // Scene data.
  rv::Ref<rv::UiButton> continueButton;  // bound to OnClickContinue at creation
  rv::Ref<rv::UiText> reason;            // says why the race was lost, when set

  // The line that tells the player why a lost race was lost.
  static const char* ReasonText(LevelCompleteState state);

  // Creation: becomes `instance`, the base creation, binds the button, follows onLevelComplete.
  void Awake() override;
  // Hide, then EnterReset without waiting for the hide to end.
  void OnClickContinue();

 private:
  rv::Subscription onLevelComplete_;
};

}  // namespace game
