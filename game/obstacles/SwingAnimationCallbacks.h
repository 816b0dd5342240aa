#pragma once

#include <vector>

#include "game/heroes/SceneCall.h"
#include "platform/engine/Component.h"

namespace game {

// Sits beside the swing animation: the animation's end event calls OnSwingAnimationComplete by
// name, which makes the calls bound in `onSwingAnimationComplete` (normally the obstacle's
// OnSwingComplete; nothing else releases a swinging racer).
class SwingAnimationCallbacks final : public rv::Component {
 public:
  // Scene data.
  std::vector<SceneCall> onSwingAnimationComplete;

  void Awake() override;
  void OnSwingAnimationComplete();
};

}  // namespace game
