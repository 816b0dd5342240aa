/*
 * Turns two animation messages into switching one graphic on and off; the graphic's own enabled
 * flag is the only state, so visible() reads it back.
 */
#include "game/screens/UIHelpHint.h"

namespace game {

UIHelpHint::UIHelpHint() {
  RegisterMessage("ShowHint", [this](const rv::MessageArg&) { SetVisible(true); });
  RegisterMessage("HideHint", [this](const rv::MessageArg&) { SetVisible(false); });
}

void UIHelpHint::SetVisible(bool visible) {
  if (rv::UiGraphic* shown = graphic.get()) shown->SetEnabled(visible);
}

bool UIHelpHint::visible() const {
  const rv::UiGraphic* shown = graphic.get();
  return shown != nullptr && shown->enabled();
}

}  // namespace game
