/*
 * Describes the physics components to a TypeRegistry, giving each type and each listed member a
 * string name. Scene data refers to these strings, so changing one breaks data that uses the old
 * name, while renaming the C++ member behind it does not. Only the members listed here are
 * registered, so a new public member stays out of reach of scene data until it gets its own Field
 * call.
 */
#include "platform/engine/PhysicsTypes.h"

#include "platform/engine/BoxCollider.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/TypeRegistry.h"

namespace rv {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  using C = RigidbodyConstraints;
  // The combined values FreezePosition, FreezeRotation and FreezeAll have names of their own
  // beside the single axes. Rigidbody's constraints field, registered further down, has this type.
  registry.Enum<RigidbodyConstraints>("RigidbodyConstraints",
                                      {{"None", C::None},
                                       {"FreezePositionX", C::FreezePositionX},
                                       {"FreezePositionY", C::FreezePositionY},
                                       {"FreezePositionZ", C::FreezePositionZ},
                                       {"FreezeRotationX", C::FreezeRotationX},
                                       {"FreezeRotationY", C::FreezeRotationY},
                                       {"FreezeRotationZ", C::FreezeRotationZ},
                                       {"FreezePosition", C::FreezePosition},
                                       {"FreezeRotation", C::FreezeRotation},
                                       {"FreezeAll", C::FreezeAll}},
                                      true);
  // isTrigger and center are declared in Collider, hence the base-class member pointers.
  // Registering one collider does not cover the others, so each repeats the shared fields it
  // offers.
  registry.Component<BoxCollider>("BoxCollider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Field("size", &BoxCollider::size);
  registry.Component<SphereCollider>("SphereCollider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Field("radius", &SphereCollider::radius);
  registry.Component<CapsuleCollider>("CapsuleCollider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
  registry.Component<Rigidbody>("Rigidbody")
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("constraints", &Rigidbody::constraints);
  // Takes center from Collider as the colliders above do, but does not list isTrigger, so that
  // flag is not registered for this component.
  registry.Component<CharacterController>("CharacterController")
      .Field("center", &Collider::center)
      .Field("height", &CharacterController::height)
      .Field("radius", &CharacterController::radius)
      .Field("skinWidth", &CharacterController::skinWidth)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("slopeLimit", &CharacterController::slopeLimit);
}

}  // namespace rv
