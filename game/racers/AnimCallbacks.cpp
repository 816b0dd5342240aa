/*
 * Binds three animation message names to switching or destroying a referenced object. Awake()
 * fills in the component's own object when no target is set, and each handler looks the target up
 * again when its message arrives.
 */
#include "game/racers/AnimCallbacks.h"

#include "platform/engine/World.h"

namespace game {

AnimCallbacks::AnimCallbacks() {
  // The handlers live in this component and go with it.
  RegisterMessage("DisableObject", [this](const rv::MessageArg&) { DisableObject(); });
  RegisterMessage("EnableObject", [this](const rv::MessageArg&) { EnableObject(); });
  RegisterMessage("DestroyObject", [this](const rv::MessageArg&) { DestroyObject(); });
}

void AnimCallbacks::Awake() {
  // A target that is already set is kept.
  if (!referenceObject) referenceObject = rv::Ref<rv::GameObject>(gameObject());
}

void AnimCallbacks::DisableObject() {
  if (rv::GameObject* target = referenceObject.get()) target->SetActive(false);
}

void AnimCallbacks::EnableObject() {
  if (rv::GameObject* target = referenceObject.get()) target->SetActive(true);
}

void AnimCallbacks::DestroyObject() {
  if (rv::GameObject* target = referenceObject.get()) world().Destroy(*target);
}

}  // namespace game
