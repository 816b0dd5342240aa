/*
 * Turns the "TriggerHaptic" message into a haptic pulse, after checking that the model belongs to
 * the player's racer.
 */
#include "game/feedback/HapticEvent.h"

#include "game/core/HapticUtil.h"
#include "game/feedback/RacerQueries.h"
#include "platform/engine/Transform.h"

namespace game {

HapticEvent::HapticEvent() {
  RegisterMessage("TriggerHaptic", [this](const rv::MessageArg&) { TriggerHaptic(); });
}

void HapticEvent::TriggerHaptic() {
  const rv::Transform* parent = transform().parent();
  // The search starts at the parent, so a root object stays silent.
  if (parent == nullptr) return;
  if (RacerQueries::IsPlayerRacerAt(parent->gameObject())) HapticUtil::Haptic(type);
}

}  // namespace game
