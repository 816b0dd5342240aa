/*
 * Ties the names used in scene data to C++ members, so renaming a string here changes what the
 * data must spell. Run-time state such as lastLoadedScene is not registered.
 */
#include "game/flow/SceneSwitchTypes.h"

#include "game/flow/SimpleSceneManager.h"
#include "game/flow/SimpleTransformReset.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterSceneSwitchTypes(rv::TypeRegistry& registry) {
  using Scene = SimpleSceneManager::Scene;
  registry.Record<Scene>("Scene")
      .Field("id", &Scene::id)
      .Field("scene", &Scene::scene)
      .Field("uiScreen", &Scene::uiScreen);
  registry.Component<SimpleSceneManager>("SimpleSceneManager")
      .Field("useInitialScene", &SimpleSceneManager::useInitialScene)
      .Field("useCameraTransitions", &SimpleSceneManager::useCameraTransitions)
      .Field("initialSceneID", &SimpleSceneManager::initialSceneID)
      .Field("scenes", &SimpleSceneManager::scenes);
  // Has no fields to register: the saved pose is taken from the object at run time.
  registry.Component<SimpleTransformReset>("SimpleTransformReset");
}

}  // namespace game
