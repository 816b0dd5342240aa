#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UiGraphic.h"

namespace game {

// The visible part of a hero button's help hint: its animator's clips call "ShowHint" and
// "HideHint" (animation events, by method name), which switch the hint's graphic on and off.
class UIHelpHint final : public rv::Component {
 public:
  UIHelpHint();

  // Scene data: the pointer drawn over the button.
  rv::Ref<rv::UiGraphic> graphic;

  void SetVisible(bool visible);
  bool visible() const;
};

}  // namespace game
