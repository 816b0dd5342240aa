#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace rv {

// One raw pointer event, as a platform reports it. pointerId is kMousePointerId (Touch.h) for the
// mouse button, a finger id otherwise. Positions are screen pixels from the bottom-left corner.
struct PointerEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type = Type::Move;
  int pointerId = 0;
  glm::vec2 position{0.0f};
};

// Where Input takes its events from: the window front end, or a scripted fake in tests. Polled
// once per frame by Input on the main thread.
class IInputSource {
 public:
  virtual ~IInputSource() = default;
  // Appends every event since the last poll, oldest first.
  virtual void Poll(std::vector<PointerEvent>& events) = 0;
  // The screen (window) size in pixels; zero when the source does not know it.
  virtual glm::ivec2 screenSize() const { return {0, 0}; }
};

}  // namespace rv
