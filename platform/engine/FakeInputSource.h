#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/InputSource.h"

namespace rv {

// A scripted input source for tests and headless runs. Each call queues events that the next
// frame's poll delivers; Input spreads a press and a release of the same pointer over two frames,
// so PressAt + Release (or Tap) before one Tick is a down in that frame and an up in the next.
class FakeInputSource final : public IInputSource {
 public:
  void SetScreenSize(int width, int height) { screenSize_ = {width, height}; }

  // The mouse button.
  void PressAt(glm::vec2 position);
  void MoveTo(glm::vec2 position);
  void Release();  // where the mouse is
  void Tap(glm::vec2 position) { PressAt(position), Release(); }

  // Fingers.
  void TouchBegin(int fingerId, glm::vec2 position);
  void TouchMove(int fingerId, glm::vec2 position);
  void TouchEnd(int fingerId);  // where the finger is
  void TouchCancel(int fingerId);

  void Poll(std::vector<PointerEvent>& events) override;
  glm::ivec2 screenSize() const override { return screenSize_; }

 private:
  struct Pointer {
    int id;
    glm::vec2 position;
  };

  void Queue(PointerEvent::Type type, int pointerId, glm::vec2 position);
  glm::vec2 LastPosition(int pointerId) const;

  std::vector<PointerEvent> queued_;
  std::vector<Pointer> lastPositions_;
  glm::ivec2 screenSize_{0, 0};
};

}  // namespace rv
