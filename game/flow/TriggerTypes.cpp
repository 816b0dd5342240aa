/*
 * Binds the trigger components to the names scene data uses for them, together with the fields
 * that a scene may set.
 */
#include "game/flow/TriggerTypes.h"

#include "game/flow/SmashAnimTrigger.h"
#include "game/flow/TriggerDeath.h"
#include "game/flow/TriggerFinish.h"
#include "game/flow/TriggerOnboarding.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterTriggerTypes(rv::TypeRegistry& registry) {
  registry.Component<TriggerFinish>("TriggerFinish");
  // Scenes set a field only on this trigger and the onboarding one.
  registry.Component<TriggerDeath>("TriggerDeath")
      .Field("respawnPoint", &TriggerDeath::respawnPoint);
  registry.Component<TriggerOnboarding>("TriggerOnboarding")
      .Field("heroType", &TriggerOnboarding::heroType);
  registry.Component<SmashAnimTrigger>("SmashAnimTrigger");
}

}  // namespace game
