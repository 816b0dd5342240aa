#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/WorldSystem.h"

namespace rv {
class World;
}

namespace game {

// The game's class-wide state in one world: the `instance` slots, registries, event hubs, wallets
// and timers that the game reaches through static members (PerWorld and the types built on it).
// It is added to a world on first use and goes with it, after the world's objects; two worlds
// never share a piece of it, so a fresh world starts with fresh state. Main thread only.
class GameWorldState final : public rv::WorldSystem {
 public:
  GameWorldState() = default;
  ~GameWorldState() override;
  GameWorldState(const GameWorldState&) = delete;
  GameWorldState& operator=(const GameWorldState&) = delete;

  // The state of World::Current(). Without a current world: a detached state that belongs to no
  // world (game code always runs inside one; this only keeps a stray call harmless).
  static GameWorldState& Current();
  // The state of that world, added to it on first use.
  static GameWorldState& Of(rv::World& world);

  // A new slot number; each static member takes one on its first use.
  static std::size_t NewSlot();

  // The value in `slot`, value-initialised on first use.
  template <class T>
  T& Get(std::size_t slot) {
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    Value& value = slots_[slot];
    if (!value) value = Value(new T(), Deleter{[](void* held) { delete static_cast<T*>(held); }});
    return *static_cast<T*>(value.get());
  }

 private:
  struct Deleter {
    void (*destroy)(void*) = nullptr;
    void operator()(void* held) const { destroy(held); }
  };
  using Value = std::unique_ptr<void, Deleter>;

  std::vector<Value> slots_;
};

}  // namespace game
