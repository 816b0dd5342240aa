#pragma once

#include <glm/vec2.hpp>

namespace rv {

// The pointer id the mouse reports under; fingers use ids from 0 up.
inline constexpr int kMousePointerId = -1;

enum class TouchPhase {
  Began,       // the finger went down this frame
  Moved,       // it moved since the last frame
  Stationary,  // it is down and did not move
  Ended,       // it was lifted this frame (the touch is gone next frame)
  Canceled,    // the system took it away this frame (no click, no release)
};

// One finger on the screen in this frame. Positions are screen pixels from the bottom-left corner.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // since the last frame; zero in the Began frame
  TouchPhase phase = TouchPhase::Began;
};

// A pointer with one button (the mouse, or the primary pointer) in this frame.
struct PointerState {
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // since the last frame
  bool down = false;      // pressed this frame
  bool held = false;      // pressed now
  bool up = false;        // released this frame
};

}  // namespace rv
