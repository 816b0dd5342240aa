/*
 * Makes the level-flow components known to the type registry by name. Only GameManager registers
 * fields, its two references and two racer templates; instance and isOnboarding are left out
 * because its own code sets them at run time.
 */
#include "game/flow/FlowTypes.h"

#include "game/flow/GameManager.h"
#include "game/flow/GameResetDestroyer.h"
#include "game/flow/LevelProgress.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/track/RizuvIzerTrackBuilder.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterFlowTypes(rv::TypeRegistry& registry) {
  registry.Component<GameManager>("GameManager")
      .Field("trackBuilder", &GameManager::trackBuilder)
      .Field("heroManager", &GameManager::heroManager)
      .Field("playerTemplate", &GameManager::playerTemplate)
      .Field("aiTemplate", &GameManager::aiTemplate);
  registry.Component<GameResetDestroyer>("GameResetDestroyer");
  registry.Component<LevelProgress>("LevelProgress");
}

}  // namespace game
