#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// Lets an animation clip switch or destroy an object through animation events, which call the
// messages "DisableObject", "EnableObject" and "DestroyObject" by name. Acts on referenceObject,
// which is the component's own object when left empty; a reference that has since been destroyed
// is ignored.
class AnimCallbacks final : public rv::Component {
 public:
  AnimCallbacks();

  void Awake() override;

  void DisableObject();
  void EnableObject();
  void DestroyObject();

  rv::Ref<rv::GameObject> referenceObject;
};

}  // namespace game
