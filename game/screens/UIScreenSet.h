#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace game {

// Places the screens in a scene: builds each template of `screens` under its own object (a
// canvas) when it is created, in list order, so later screens are drawn and hit above earlier
// ones. The screens therefore exist, and follow the game events, before any first frame.
class UIScreenSet final : public rv::Component {
 public:
  // Scene data.
  std::vector<rv::TemplateRef> screens;

  void Awake() override;
};

}  // namespace game
