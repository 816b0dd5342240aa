#include "game/core/GameWorldState.h"

#include "platform/engine/World.h"

namespace game {
namespace {

// The last lookup, so that the static accessors of a frame cost one comparison. Cleared when its
// state goes, so a later world at the same address is never taken for the old one.
rv::World* g_cachedWorld = nullptr;
GameWorldState* g_cachedState = nullptr;

}  // namespace

GameWorldState::~GameWorldState() {
  if (g_cachedState == this) {
    g_cachedWorld = nullptr;
    g_cachedState = nullptr;
  }
  // Later slots may refer to earlier ones (a subscription to an event hub): newest first.
  while (!slots_.empty()) slots_.pop_back();
}

GameWorldState& GameWorldState::Current() {
  rv::World* world = rv::World::Current();
  if (world == nullptr) {
    static GameWorldState detached;
    return detached;
  }
  return Of(*world);
}

GameWorldState& GameWorldState::Of(rv::World& world) {
  if (&world == g_cachedWorld) return *g_cachedState;
  GameWorldState* state = world.GetSystem<GameWorldState>();
  if (state == nullptr) state = &world.AddSystem(std::make_unique<GameWorldState>());
  g_cachedWorld = &world;
  g_cachedState = state;
  return *state;
}

std::size_t GameWorldState::NewSlot() {
  static std::size_t next = 0;
  return next++;
}

}  // namespace game
