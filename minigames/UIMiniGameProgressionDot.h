#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace minigames {

// One stage of the progress dots: shows `success` or `fail` once its step has been reported.
class UIMiniGameProgressionDot final : public rv::Component {
 public:
  rv::Ref<rv::GameObject> success;
  rv::Ref<rv::GameObject> fail;

  // Creation: hides both marks.
  void Awake() override;
  // Shows the matching mark; the other keeps its state.
  void SetComplete(bool succeeded);
};

}  // namespace minigames
