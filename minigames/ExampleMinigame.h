#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"

namespace minigames {

// The reference mini-game: three buttons report progress, failure and completion.
class ExampleMinigame final : public MiniGame {
 public:
  rv::Ref<rv::GameObject> ui;           // hidden once the game has ended
  rv::Ref<rv::UiImage> readyIndicator;  // turns green when the game begins
  float progress = 0.0f;

  // Scene data: the buttons, bound at creation (any may be left empty).
  rv::Ref<rv::UiButton> progressButton;
  rv::Ref<rv::UiButton> failButton;
  rv::Ref<rv::UiButton> completeButton;

  // Creation: onBegin colours readyIndicator green; binds the buttons.
  void Awake() override;

  // progress += 0.25, then reports it as a float (presses go on counting past 1).
  void OnClickProgress();
  void OnClickFail();
  void OnClickComplete();

 private:
  void HideUi();

  rv::Subscription onBegin_;
  rv::Subscription onTransitionComplete_;
};

}  // namespace minigames
