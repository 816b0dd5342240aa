#pragma once

#include "game/feedback/SwipeManagerBase.h"

namespace game {

// Reports the swipe as it grows: every frame of a tracked press, onSwipe with the drag relative
// to swipeThreshhold, clamped to [-1, 1]; the frame the drag exceeds the threshold reports +-1 and
// ends the tracking. A threshold of 0 reports the sign of the drag (any drag ends the press), with
// one console warning.
class DeltaSwipeManager final : public SwipeManagerBase {
 public:
  bool isSwiping() const { return mouseDown; }

 protected:
  void Track(float drag) override;

 private:
  float Relative(float drag);

  bool warnedAboutThreshold_ = false;
};

}  // namespace game
