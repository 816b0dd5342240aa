#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/InputSource.h"

namespace rv {

// The window's pointer events for the engine's Input: the window pushes mouse and touch events as
// they arrive (already in drawable pixels from the bottom-left corner), Input polls them once per
// frame. Keyboard shortcuts tap screen points through it, so game code sees those taps like any
// other. Main thread only.
class SdlInputSource final : public IInputSource {
 public:
  void Push(const PointerEvent& event) { queued_.push_back(event); }
  // A press and a release of the mouse at the point (Input spreads them over two frames).
  void Tap(glm::vec2 position);
  void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

  void Poll(std::vector<PointerEvent>& events) override;
  glm::ivec2 screenSize() const override { return screenSize_; }

 private:
  std::vector<PointerEvent> queued_;
  glm::ivec2 screenSize_{0, 0};
};

}  // namespace rv
