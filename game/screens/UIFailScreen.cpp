/*
 * Turns every level-complete event other than a win into a reason text and a shown screen, and
 * turns the continue press into a hide followed at once by the reset event.
 */
#include "game/screens/UIFailScreen.h"

#include "game/core/GameEvents.h"
#include "platform/engine/UiText.h"

namespace game {

WorldInstance<UIFailScreen> UIFailScreen::instance;

void UIFailScreen::Awake() {
  instance = this;
  UIBaseScreen::Awake();
  if (rv::UiButton* press = continueButton.get()) {
    press->AddListener([self = rv::Ref<UIFailScreen>(this)] {
      if (self) self->OnClickContinue();
    });
  }
  onLevelComplete_ = GameEvents::onLevelComplete.Subscribe([this](LevelCompleteState state) {
    if (state == LevelCompleteState::PLAYER_WINS) return;
    if (rv::UiText* line = reason.get()) line->text = ReasonText(state);
    Show();
  });
}

// Any state but PLAYER_DIED gets the rival line, PLAYER_WINS included, so wins have to be filtered
// out before the call, as the subscription in Awake does.
const char* UIFailScreen::ReasonText(LevelCompleteState state) {
  return state == LevelCompleteState::PLAYER_DIED ? "You fell: pick the right hero."
                                                  : "Your rival finished first.";
}

void UIFailScreen::OnClickContinue() {
  Hide();
  GameEvents::EnterReset();
}

}  // namespace game
