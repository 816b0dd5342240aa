#pragma once

#include "platform/android/Haptics.h"
#include "platform/engine/Component.h"

namespace game {

// A haptic pulse called by an animation event ("TriggerHaptic") on a racer's model. Pulses only
// for the player's racer: the AI's model and a model without a racer above it stay silent.
class HapticEvent final : public rv::Component {
 public:
  HapticEvent();

  rv::HapticKind type = rv::HapticKind::Selection;  // scene data

  // One pulse of `type` when the racer at or above the parent node is not the AI.
  void TriggerHaptic();
};

}  // namespace game
