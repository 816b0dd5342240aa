/*
 * Describes the pointer-input components to the type registry, each under a name and with the
 * fields that scene data may set. The names are strings separate from the members, so renaming a
 * member in code leaves its scene name as it was.
 */
#include "game/feedback/InputTypes.h"

#include "game/feedback/DeltaSwipeManager.h"
#include "game/feedback/SimpleJoystick.h"
#include "game/feedback/SimpleRaycastDragger.h"
#include "game/feedback/SimpleSwipeManager.h"
#include "game/feedback/Swipe.h"
#include "game/feedback/WalkingController.h"
#include "platform/engine/TypeRegistry.h"

namespace game {
namespace {

// Shared by the swipe detectors, which differ in type but expose the same two settings. For
// SimpleSwipeManager both members are inherited, so &T::swipeType is a pointer to a member of
// SwipeManagerBase, not of T.
template <class T>
void RegisterSwipeManager(rv::TypeRegistry& registry, const char* name) {
  registry.Component<T>(name)
      .Field("swipeType", &T::swipeType)
      .Field("swipeThreshhold", &T::swipeThreshhold);
}

}  // namespace

void RegisterInputTypes(rv::TypeRegistry& registry) {
  registry.Enum<Swipe>("Swipe", {{"VERTICAL", Swipe::VERTICAL}, {"HORIZONTAL", Swipe::HORIZONTAL}});
  registry.Component<SimpleJoystick>("SimpleJoystick")
      .Field("sensitivity", &SimpleJoystick::sensitivity);
  RegisterSwipeManager<SimpleSwipeManager>(registry, "SimpleSwipeManager");
  RegisterSwipeManager<DeltaSwipeManager>(registry, "DeltaSwipeManager");
  registry.Component<SimpleRaycastDragger>("SimpleRaycastDragger")
      .Field("raycastMask", &SimpleRaycastDragger::raycastMask)
      .Field("moveThisTransform", &SimpleRaycastDragger::moveThisTransform)
      .Field("positionOffset", &SimpleRaycastDragger::positionOffset);
  registry.Component<WalkingController>("WalkingController")
      .Field("maxRotationSpeed", &WalkingController::maxRotationSpeed)
      .Field("maxMovementSpeed", &WalkingController::maxMovementSpeed);
}

}  // namespace game
