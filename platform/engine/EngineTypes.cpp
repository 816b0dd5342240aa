#include "platform/engine/EngineTypes.h"

#include "platform/engine/TypeRegistry.h"

namespace rv {

void RegisterEngineTypes(TypeRegistry& registry) { (void)registry; }

}  // namespace rv
