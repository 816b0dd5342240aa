#pragma once

#include <memory>

#include "platform/engine/World.h"
#include "platform/engine/WorldSystem.h"

namespace rv {

// One T per world, built on first use and destroyed with the world: the services and state that
// class-wide accessors reach through the current world, so two worlds never share them. A world
// system without per-frame work. Main thread only.
template <class T>
class WorldLocal final : public WorldSystem {
 public:
  ~WorldLocal() override {
    if (last_.value == &value_) last_ = {};
  }

  static T& Of(World& world) {
    if (last_.world == &world) return *last_.value;
    WorldLocal* local = world.GetSystem<WorldLocal>();
    if (local == nullptr) local = &world.AddSystem(std::make_unique<WorldLocal>());
    last_ = {&world, &local->value_};
    return local->value_;
  }
  // The current world's; nullptr without a world.
  static T* OfCurrentWorld() {
    World* world = World::Current();
    return world != nullptr ? &Of(*world) : nullptr;
  }
  // The current world's; without a world, the one value of the code that runs outside any world
  // (before the first world or after the last).
  static T& Current() {
    if (T* value = OfCurrentWorld()) return *value;
    static T withoutWorld{};
    return withoutWorld;
  }

 private:
  // The last world asked for, so that the accessors skip the system search. Cleared when that
  // world's value goes, so a later world at the same address is never mistaken for it.
  struct Last {
    World* world = nullptr;
    T* value = nullptr;
  };
  inline static Last last_{};

  T value_{};
};

}  // namespace rv
