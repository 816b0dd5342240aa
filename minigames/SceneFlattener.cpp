/*
 * Reparents a loaded scene's root objects under a new container and then unloads the scene; the
 * move has to come first, since the unload is meant for a scene with nothing left to keep.
 */
#include "minigames/SceneFlattener.h"

#include <vector>

#include "platform/engine/ISceneLoader.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace minigames {

rv::GameObject& SceneFlattener::MoveIntoContainer(rv::World& world, rv::Scene& scene,
                                                  const std::string& containerName, bool parked) {
  rv::GameObject& container = world.CreateGameObject(containerName);
  // Switched off before the objects arrive, so each one goes straight under an inactive parent.
  if (parked) container.SetActive(false);
  // Copied: each move takes the object out of the scene's root list.
  const std::vector<rv::GameObject*> roots = scene.rootObjects();
  for (rv::GameObject* object : roots) object->transform().SetParent(&container.transform(), true);
  return container;
}

std::shared_ptr<rv::AsyncSceneLoad> SceneFlattener::UnloadEmptied(rv::World& world,
                                                                  rv::Scene& scene) {
  rv::ISceneLoader* loader = rv::ISceneLoader::Of(world);
  return loader != nullptr ? loader->UnloadSceneAsync(scene) : nullptr;
}

}  // namespace minigames
