#include "app/ContentTypes.h"

#include "platform/engine/EngineTypes.h"
#include "platform/engine/TypeRegistry.h"

namespace app {

void RegisterContentTypes(rv::TypeRegistry& registry) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  rv::RegisterEngineTypes(registry);
}

}  // namespace app
