/*
 * Ends tracking at the first drag strictly beyond the threshold, in either direction.
 */
#include "game/feedback/SimpleSwipeManager.h"

#include <cmath>

namespace game {

void SimpleSwipeManager::Track(float drag) {
  if (std::abs(drag) <= swipeThreshhold) return;
  onSwipe.Raise(drag);
  mouseDown = false;
}

}  // namespace game
