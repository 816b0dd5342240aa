/*
 * Carries a callback on a persistent object of its own, so that loading another scene before the
 * next Update does not drop it.
 */
#include "platform/android/NextFrameCall.h"

#include <stdexcept>
#include <string>

#include "platform/engine/World.h"

namespace rv {

void NextFrameCall::Schedule(const char* objectName, std::function<void()> call) {
  World* world = World::Current();
  if (world == nullptr) throw std::runtime_error("No world to run a next-frame call in.");
  GameObject& object = world->CreateGameObject(objectName);
  world->DontDestroyOnLoad(object);
  object.AddComponent<NextFrameCall>(std::move(call));
}

void NextFrameCall::Update() {
  // Moved to a local first, so the callback no longer depends on this component's lifetime.
  auto call = std::exchange(call_, {});
  world().Destroy(gameObject());
  if (call) call();
}

}  // namespace rv
