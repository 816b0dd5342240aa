/*
 * Keeps one loop handle per world as a plain component and casts it to the interface on each
 * lookup, giving null without one.
 */
#include "game/racers/ILevelLoop.h"

#include "game/core/PerWorld.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {
namespace {

PerWorld<rv::Ref<rv::Component>> g_levelLoop;

}  // namespace

ILevelLoop* ILevelLoop::Current() { return dynamic_cast<ILevelLoop*>(g_levelLoop->get()); }

void ILevelLoop::Register(rv::Component& loop) {
  g_levelLoop.In(loop.world()) = rv::Ref<rv::Component>(loop);
}

}  // namespace game
