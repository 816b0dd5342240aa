#pragma once

#include "game/core/PerWorld.h"
#include "platform/engine/Ref.h"

namespace game {

// A class-wide `instance` slot, one per world, that reads like the rv::Ref<T> it holds: the last
// object of the class created in the current world, none once it is gone. Main thread only.
template <class T>
class WorldInstance {
 public:
  constexpr WorldInstance() = default;

  T* get() const { return ref().get(); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return ref().operator->(); }
  T& operator*() const { return *ref(); }
  operator rv::Ref<T>() const { return ref(); }  // NOLINT(google-explicit-constructor)
  WorldInstance& operator=(rv::Ref<T> object) {
    ref() = object;
    return *this;
  }
  // The slot of a given world, for code that runs in it.
  rv::Ref<T>& In(rv::World& world) const { return ref_.In(world); }

 private:
  rv::Ref<T>& ref() const { return ref_.get(); }

  PerWorld<rv::Ref<T>> ref_;
};

}  // namespace game
