/*
 * Turns the drag of a tracked press into an onSwipe value and stops tracking once the threshold is
 * passed.
 */
#include "game/feedback/DeltaSwipeManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Console.h"

namespace game {

void DeltaSwipeManager::Track(float drag) {
  // Raised before the tracking ends, so listeners still see isSwiping() true for the final value.
  onSwipe.Raise(Relative(drag));
  if (std::abs(drag) > swipeThreshhold) mouseDown = false;
}

float DeltaSwipeManager::Relative(float drag) {
  // A threshold of 0.2 turns a drag of 0.1 into 0.5 and one of -0.3 into -1.
  if (swipeThreshhold != 0.0f) return std::clamp(drag / swipeThreshhold, -1.0f, 1.0f);
  if (!warnedAboutThreshold_) {
    warnedAboutThreshold_ = true;
    rv::Console::Warning(
        "DeltaSwipeManager: swipeThreshhold is 0, so any drag is a full swipe; set it to the "
        "fraction of the screen a full swipe needs",
        &gameObject());
  }
  return drag > 0.0f ? 1.0f : (drag < 0.0f ? -1.0f : 0.0f);
}

}  // namespace game
