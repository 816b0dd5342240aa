#pragma once

#include <cstddef>
#include <utility>

#include "game/core/PerWorld.h"
#include "platform/engine/Event.h"

namespace game {

// A class-wide event, one per world, used like the rv::Event it holds: subscribing, raising and
// clearing reach the current world's event. A subscription stays with the event it was made on.
// Main thread only.
template <class... Args>
class WorldEvent {
 public:
  using Handler = typename rv::Event<Args...>::Handler;

  constexpr WorldEvent() = default;

  rv::Subscription Subscribe(Handler handler) const {
    return event_.get().Subscribe(std::move(handler));
  }
  void Raise(Args... args) const { event_.get().Raise(args...); }
  void Clear() const { event_.get().Clear(); }
  std::size_t subscriberCount() const { return event_.get().subscriberCount(); }
  // The event of a given world, for code that runs in it.
  rv::Event<Args...>& In(rv::World& world) const { return event_.In(world); }

 private:
  PerWorld<rv::Event<Args...>> event_;
};

}  // namespace game
