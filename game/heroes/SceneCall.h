#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// A call bound in scene data: a method, by its registered message name, on the components of a
// target object. A target that is gone is skipped.
struct SceneCall {
  rv::Ref<rv::GameObject> target;
  std::string method;

  void Invoke() const {
    if (rv::GameObject* object = target.get()) object->SendMessage(method);
  }
};

}  // namespace game
