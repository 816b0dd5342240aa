#include "game/screens/UIFailScreen.h"

#include "game/core/GameEvents.h"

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
    if (state != LevelCompleteState::PLAYER_WINS) Show();
  });
}

void UIFailScreen::OnClickContinue() {
  Hide();
  GameEvents::EnterReset();
}

}  // namespace game
