#pragma once

#include "game/feedback/SwipeManagerBase.h"

namespace game {

// Reports one swipe per press: onSwipe with the drag (a fraction of the screen, signed by the
// direction) in the first frame it exceeds swipeThreshhold. A press released sooner reports
// nothing.
class SimpleSwipeManager final : public SwipeManagerBase {
 protected:
  void Track(float drag) override;
};

}  // namespace game
