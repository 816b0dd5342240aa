#pragma once

#include <memory>
#include <string>

#include "platform/engine/AsyncSceneLoad.h"
#include "platform/engine/GameObject.h"

namespace rv {
class Scene;
class World;
}  // namespace rv

namespace minigames {

// Moves a loaded scene's objects into one container object so that the scene itself can be
// unloaded while its objects live on.
class SceneFlattener {
 public:
  // Creates `containerName` in the active scene (switched off at once when `parked`) and moves
  // every top-level object of `scene` under it, keeping their world placement.
  static rv::GameObject& MoveIntoContainer(rv::World& world, rv::Scene& scene,
                                           const std::string& containerName, bool parked);
  // Starts unloading the emptied scene; nullptr when the world has no scene loader.
  static std::shared_ptr<rv::AsyncSceneLoad> UnloadEmptied(rv::World& world, rv::Scene& scene);
};

}  // namespace minigames
