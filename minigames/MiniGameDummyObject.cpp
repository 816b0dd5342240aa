/*
 * Destroys or activates one object at creation, depending on the configured behaviour. Activation
 * is held back when a manager exists and this object or an ancestor carries an active destroying
 * dummy.
 */
#include "minigames/MiniGameDummyObject.h"

#include <vector>

#include "minigames/MiniGameManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace minigames {

void MiniGameDummyObject::Awake() {
  rv::GameObject* object = Target();
  if (object == nullptr) return;
  if (behaviour == Behaviour::DESTROY_ON_AWAKE) {
    world().Destroy(*object);
    return;
  }
  if (UnderDestroyingDummy() && MiniGameManager::instance) return;
  object->SetActive(true);
}

rv::GameObject* MiniGameDummyObject::Target() const {
  // An unset target means the dummy acts on its own object.
  return target ? target.get() : &gameObject();
}

bool MiniGameDummyObject::UnderDestroyingDummy() const {
  // The walk starts at this object itself, so a destroying dummy beside this one counts too.
  for (const rv::Transform* t = &transform(); t != nullptr; t = t->parent()) {
    const rv::GameObject& object = t->gameObject();
    // Dummies on inactive objects are ignored, but the walk goes on to their parents.
    if (!object.activeInHierarchy()) continue;
    std::vector<MiniGameDummyObject*> dummies;
    object.GetComponents(dummies);
    for (const MiniGameDummyObject* dummy : dummies) {
      if (dummy->behaviour == Behaviour::DESTROY_ON_AWAKE) return true;
    }
  }
  return false;
}

}  // namespace minigames
