#include "app/ContentTypes.h"

#include "game/flow/FlowTypes.h"
#include "game/heroes/HeroTypes.h"
#include "game/track/TrackTypes.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/TypeRegistry.h"

namespace app {

void RegisterContentTypes(rv::TypeRegistry& registry) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  rv::RegisterEngineTypes(registry);
  game::RegisterHeroTypes(registry);
  game::RegisterTrackTypes(registry);
  game::RegisterFlowTypes(registry);
}

}  // namespace app
