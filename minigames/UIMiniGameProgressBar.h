#pragma once

#include "minigames/EventContext.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UiSlider.h"

namespace minigames {

// Shows the float value of each progress report of the current mini-game on a slider. Follows the
// manager's class-wide events from creation to destruction, so it may live in any scene.
class UIMiniGameProgressBar final : public rv::Component {
 public:
  rv::Ref<rv::UiSlider> slider;  // the first slider below the widget, taken at creation

  void Awake() override;
  void OnDestroy() override;

  // The bar goes to 0 for the mini-game that has just come in.
  void Begin();
  void Refresh(EventContext& context);

 private:
  rv::Subscription onGameBegin_;
  rv::Subscription onGameProgress_;
};

}  // namespace minigames
