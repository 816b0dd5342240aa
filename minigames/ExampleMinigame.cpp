/*
 * Binds the buttons and the begin event to handlers that pass the result on through the base
 * class's reports; failing and completing also hide the UI.
 */
#include "minigames/ExampleMinigame.h"

namespace minigames {

void ExampleMinigame::Awake() {
  // The handlers check this reference, so a press after the component is gone does nothing.
  rv::Ref<ExampleMinigame> self(this);
  onBegin_ = onBegin.Subscribe([self] {
    if (self && self->readyIndicator)
      self->readyIndicator->color = rv::Color{0.0f, 1.0f, 0.0f, 1.0f};
  });
  onTransitionComplete_ = onTransitionComplete.Subscribe([] {});
  if (progressButton)
    progressButton->AddListener([self] {
      if (self) self->OnClickProgress();
    });
  if (failButton)
    failButton->AddListener([self] {
      if (self) self->OnClickFail();
    });
  if (completeButton)
    completeButton->AddListener([self] {
      if (self) self->OnClickComplete();
    });
}

void ExampleMinigame::OnClickProgress() {
  // From 0, four presses report 0.25, 0.5, 0.75 and 1.
  progress += 0.25f;
  SendProgress(progress);
}

void ExampleMinigame::OnClickFail() {
  SendFail();
  HideUi();
}

void ExampleMinigame::OnClickComplete() {
  SendComplete();
  HideUi();
}

void ExampleMinigame::HideUi() {
  if (ui) ui->SetActive(false);
}

}  // namespace minigames
