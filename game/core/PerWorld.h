#pragma once

#include <cstddef>
#include <limits>

#include "game/core/GameWorldState.h"

namespace rv {
class World;
}

namespace game {

// One T in each world, for a static member of a game class: `static PerWorld<T> name;`. Reading
// it reaches the current world's T (value-initialised there on first use); In(world) reaches a
// given world's, for code that runs in a world that may not be the current one. Main thread only.
template <class T>
class PerWorld {
 public:
  constexpr PerWorld() = default;
  PerWorld(const PerWorld&) = delete;
  PerWorld& operator=(const PerWorld&) = delete;

  T& get() const { return GameWorldState::Current().Get<T>(slot()); }
  T& In(rv::World& world) const { return GameWorldState::Of(world).Get<T>(slot()); }
  T* operator->() const { return &get(); }
  T& operator*() const { return get(); }

 private:
  static constexpr std::size_t kNoSlot = std::numeric_limits<std::size_t>::max();

  std::size_t slot() const {
    if (slot_ == kNoSlot) slot_ = GameWorldState::NewSlot();
    return slot_;
  }

  mutable std::size_t slot_ = kNoSlot;
};

// A plain value in each world that reads and assigns like the value itself (a state, a timer).
template <class T>
class WorldValue {
 public:
  constexpr WorldValue() = default;

  operator T() const { return value_.get(); }  // NOLINT(google-explicit-constructor)
  WorldValue& operator=(T value) {
    value_.get() = value;
    return *this;
  }
  T get() const { return value_.get(); }
  T& In(rv::World& world) const { return value_.In(world); }

  friend bool operator==(const WorldValue& value, const T& other) { return value.get() == other; }

 private:
  PerWorld<T> value_;
};

}  // namespace game
