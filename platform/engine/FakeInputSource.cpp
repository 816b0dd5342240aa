/*
 * Turns scripted mouse and finger calls into pointer events that wait in one list until Poll hands
 * them over. Every scripting call goes through Queue, which also records where that pointer was
 * put, so calls without a position can reuse it.
 */
#include "platform/engine/FakeInputSource.h"

#include <algorithm>

#include "platform/engine/Touch.h"

namespace rv {

void FakeInputSource::PressAt(glm::vec2 position) {
  Queue(PointerEvent::Type::Down, kMousePointerId, position);
}

void FakeInputSource::MoveTo(glm::vec2 position) {
  Queue(PointerEvent::Type::Move, kMousePointerId, position);
}

void FakeInputSource::Release() {
  Queue(PointerEvent::Type::Up, kMousePointerId, LastPosition(kMousePointerId));
}

void FakeInputSource::TouchBegin(int fingerId, glm::vec2 position) {
  Queue(PointerEvent::Type::Down, fingerId, position);
}

void FakeInputSource::TouchMove(int fingerId, glm::vec2 position) {
  Queue(PointerEvent::Type::Move, fingerId, position);
}

void FakeInputSource::TouchEnd(int fingerId) {
  Queue(PointerEvent::Type::Up, fingerId, LastPosition(fingerId));
}

void FakeInputSource::TouchCancel(int fingerId) {
  Queue(PointerEvent::Type::Cancel, fingerId, LastPosition(fingerId));
}

// Appends behind what the caller's vector already holds. Only the queue is emptied; lastPositions_
// stays, so a Release scripted after this poll still lands where the press was.
void FakeInputSource::Poll(std::vector<PointerEvent>& events) {
  events.insert(events.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

void FakeInputSource::Queue(PointerEvent::Type type, int pointerId, glm::vec2 position) {
  queued_.push_back({type, pointerId, position});
  auto it = std::find_if(lastPositions_.begin(), lastPositions_.end(),
                         [&](const Pointer& p) { return p.id == pointerId; });
  if (it == lastPositions_.end())
    lastPositions_.push_back({pointerId, position});
  else
    it->position = position;
}

// A pointer that has queued nothing yet answers (0, 0).
glm::vec2 FakeInputSource::LastPosition(int pointerId) const {
  for (const Pointer& p : lastPositions_) {
    if (p.id == pointerId) return p.position;
  }
  return glm::vec2(0.0f);
}

}  // namespace rv
