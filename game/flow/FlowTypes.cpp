/*
 * Registers the game flow components and their fields under the names that scene data uses.
 */
#include "game/flow/FlowTypes.h"

#include "game/flow/GameManager.h"
#include "game/flow/GameResetDestroyer.h"
#include "game/flow/LevelProgress.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/track/RizuvIzerTrackBuilder.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiText.h"

namespace game {

void RegisterFlowTypes(rv::TypeRegistry& registry) {
  // Each quoted name equals its member's name; keep the two in step by hand, since the compiler
  // does not compare them.
  registry.Component<GameManager>("GameManager")
      .Field("trackBuilder", &GameManager::trackBuilder)
      .Field("heroManager", &GameManager::heroManager)
      .Field("playerTemplate", &GameManager::playerTemplate)
      .Field("aiTemplate", &GameManager::aiTemplate);
  // Registered by name alone, with no fields to set.
  registry.Component<GameResetDestroyer>("GameResetDestroyer");
  registry.Component<LevelProgress>("LevelProgress")
      .Field("startLevel", &LevelProgress::startLevel)
      .Field("nextLevel", &LevelProgress::nextLevel)
      .Field("rivalMark", &LevelProgress::rivalMark);
}

}  // namespace game
