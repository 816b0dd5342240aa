#pragma once

#include <memory>
#include <stdexcept>
#include <string>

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
  // The current world's, to install something in it: `what` names it in the std::logic_error
  // thrown without a world.
  static T& OfCurrentWorldToInstall(const std::string& what) {
    if (T* value = OfCurrentWorld()) return *value;
    throw std::logic_error(what + " is installed in a world: create the world first.");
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
