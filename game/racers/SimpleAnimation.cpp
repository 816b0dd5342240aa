/*
 * Runs a timed 0-to-1 progress as a coroutine on a scene object of its own. AnimateLinear attaches
 * the component and fills its fields, Start launches the routine, and Run feeds onFrame until it
 * calls onComplete and destroys the component. The emptied object then goes into a per-world idle
 * list for the next animation, while a stopped run skips both onComplete and the list.
 */
#include "game/racers/SimpleAnimation.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/core/PerWorld.h"
#include "platform/engine/BlockPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {
namespace {

// Objects whose animation completed, ready for the next one.
PerWorld<std::vector<rv::Ref<rv::GameObject>>> idleObjects;

rv::GameObject& TakeObject(rv::World& world) {
  std::vector<rv::Ref<rv::GameObject>>& idle = idleObjects.In(world);
  while (!idle.empty()) {
    rv::GameObject* object = idle.back().get();
    idle.pop_back();
    // Handles in the list can outlive their objects, so dead or dying entries are dropped until a
    // usable one turns up.
    if (object != nullptr && !object->pendingDestroy()) return *object;
  }
  return world.CreateGameObject("Animation");
}

}  // namespace

rv::Ref<SimpleAnimation> SimpleAnimation::AnimateLinear(float time, float delay,
                                                        FrameCallback onFrame,
                                                        CompleteCallback onComplete) {
  rv::World* world = rv::World::Current();
  if (world == nullptr) {
    throw std::logic_error("SimpleAnimation needs a World: create one before animating");
  }
  auto& animation = TakeObject(*world).AddComponent<SimpleAnimation>();
  animation.time = time;
  animation.delay = delay;
  animation.onFrame = std::move(onFrame);
  animation.onComplete = std::move(onComplete);
  return rv::Ref<SimpleAnimation>(animation);
}

rv::Ref<SimpleAnimation> SimpleAnimation::AnimateLinear(float time, FrameCallback onFrame,
                                                        CompleteCallback onComplete) {
  return AnimateLinear(time, 0.0f, std::move(onFrame), std::move(onComplete));
}

void* SimpleAnimation::operator new(std::size_t size) { return rv::AllocateRecycled(size); }

void SimpleAnimation::operator delete(void* memory, std::size_t size) noexcept {
  rv::FreeRecycled(memory, size);
}

void SimpleAnimation::Start() { StartRoutine(Run()); }

void SimpleAnimation::OnDestroy() {
  // Just the component is going away here; an object that is itself being destroyed must not be
  // handed out again.
  if (completed_ && !gameObject().pendingDestroy())
    idleObjects.In(world()).push_back(rv::Ref<rv::GameObject>(gameObject()));
}

rv::Routine SimpleAnimation::Run() {
  // The delay counts real time, whereas progress advances by the world's deltaTime.
  if (delay > 0.0f) co_await rv::WaitRealtime(delay);
  co_await rv::EndOfFrame();  // first step at the end of the starting frame
  float progress = 0.0f;
  while (!stop) {
    progress = NextProgress(progress);
    DeliverFrame(progress);
    if (time <= 0.0f) break;  // nothing to wait for
    co_await rv::EndOfFrame();
    if (progress >= 1.0f) break;
  }
  // Stop() may also have come from inside a callback.
  if (stop) co_return;
  // Progress has normally reached 1 in the loop already, so onFrame sees 1 twice and must tolerate
  // the repeat.
  DeliverFrame(1.0f);
  if (stop) co_return;
  if (onComplete) onComplete();
  // Must be set before Destroy, because OnDestroy reads it to decide whether the object is
  // reusable.
  completed_ = true;
  world().Destroy(*this);
}

float SimpleAnimation::NextProgress(float progress) const {
  if (time <= 0.0f) return 1.0f;
  // With time 0.25 and frames of 0.1, progress runs 0.4, 0.8, then 1.0 instead of 1.2.
  return std::min(1.0f, progress + world().time().deltaTime() / time);
}

void SimpleAnimation::DeliverFrame(float progress) {
  if (onFrame) onFrame(progress);
}

}  // namespace game
