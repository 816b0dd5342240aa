/*
 * Feeds the manager's progress events into a slider: Awake finds the slider and subscribes, Begin
 * sends a zero through the same Refresh path, and OnDestroy ends both subscriptions.
 */
#include "minigames/UIMiniGameProgressBar.h"

#include "minigames/MiniGameManager.h"
#include "platform/engine/GameObject.h"

namespace minigames {

void UIMiniGameProgressBar::Awake() {
  slider = gameObject().GetComponentInChildren<rv::UiSlider>(true);
  // The handlers test this Ref before use, so an event does nothing for a bar that is gone.
  rv::Ref<UIMiniGameProgressBar> self(this);
  onGameBegin_ = MiniGameManager::onGameBegin.Subscribe([self] {
    if (self) self->Begin();
  });
  onGameProgress_ = MiniGameManager::onGameProgress.Subscribe([self](EventContext& context) {
    if (self) self->Refresh(context);
  });
}

void UIMiniGameProgressBar::OnDestroy() {
  onGameBegin_.Reset();
  onGameProgress_.Reset();
}

void UIMiniGameProgressBar::Begin() {
  EventContext context(0);
  Refresh(context);
}

void UIMiniGameProgressBar::Refresh(EventContext& context) {
  if (slider) slider->SetValue(context.floatValue);
}

}  // namespace minigames
