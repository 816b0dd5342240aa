/*
 * Fills a type registry by calling the look, physics and UI registration functions in turn.
 */
#include "platform/engine/EngineTypes.h"

#include "platform/engine/LookTypes.h"
#include "platform/engine/PhysicsTypes.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiTypes.h"

namespace rv {

void RegisterEngineTypes(TypeRegistry& registry) {
  RegisterLookTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterUiTypes(registry);
}

}  // namespace rv
