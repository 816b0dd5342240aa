/*
 * Queues pointer events in arrival order until Poll appends them to the caller's list and empties
 * the queue.
 */
#include "platform/render/SdlInputSource.h"

#include "platform/engine/Touch.h"

namespace rv {

void SdlInputSource::Tap(glm::vec2 position) {
  Push({PointerEvent::Type::Down, kMousePointerId, position});
  Push({PointerEvent::Type::Up, kMousePointerId, position});
}

void SdlInputSource::Poll(std::vector<PointerEvent>& events) {
  events.insert(events.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

}  // namespace rv
