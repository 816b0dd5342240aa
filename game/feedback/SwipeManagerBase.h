#pragma once

#include <glm/vec3.hpp>

#include "game/feedback/Swipe.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace rv {
class Input;
}

namespace game {

// What the swipe detectors share: a press of the primary pointer that does not start on an
// interface element is tracked until it is released or the variant ends it, and each frame of
// tracking hands the variant the drag along swipeType as a fraction of the screen width
// (HORIZONTAL) or height (VERTICAL). Screen pixels; main thread only.
class SwipeManagerBase : public rv::Component {
 public:
  rv::Event<float> onSwipe;
  Swipe swipeType = Swipe::HORIZONTAL;  // scene data
  float swipeThreshhold = 0.05f;        // scene data: fraction of the screen width or height
  bool mouseDown = false;               // a press is being tracked
  glm::vec3 mouseDownPos{0.0f};

  // Press start, then release or one tracking step.
  void Update() final;

 protected:
  SwipeManagerBase() : Component(rv::kUpdate) {}

  // One frame of a tracked press that was not released this frame; may end the tracking.
  virtual void Track(float drag) = 0;

 private:
  float Drag(const rv::Input& input) const;
};

}  // namespace game
