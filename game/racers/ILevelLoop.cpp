#include "game/racers/ILevelLoop.h"

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {
namespace {

rv::Ref<rv::Component> g_levelLoop;

}  // namespace

ILevelLoop* ILevelLoop::Current() { return dynamic_cast<ILevelLoop*>(g_levelLoop.get()); }

void ILevelLoop::Register(rv::Component& loop) { g_levelLoop = rv::Ref<rv::Component>(loop); }

}  // namespace game
