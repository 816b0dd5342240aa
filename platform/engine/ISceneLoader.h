#pragma once

#include <memory>
#include <string>

#include "platform/engine/AsyncSceneLoad.h"
#include "platform/engine/WorldSystem.h"

namespace rv {

class Scene;
class World;

// Additive, asynchronous scene loading and unloading for one world. Installed as a world system
// (its BeginFrame advances the operations once per frame); SceneLoader reads content files,
// tests install a frame-stepped fake. Main thread only.
class ISceneLoader : public WorldSystem {
 public:
  // Installs the loader of this world (replacing none: install once per world).
  static ISceneLoader& Install(World& world, std::unique_ptr<ISceneLoader> loader);
  // The installed loader, or nullptr.
  static ISceneLoader* Of(World& world);

  // Starts loading the scene file at `path` (under the content folder) into a new scene beside
  // the others. The active scene does not change. Never completes inside this call.
  virtual std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& path) = 0;
  // Starts unloading the scene: its remaining objects are destroyed and the scene is forgotten in
  // a later frame. Never completes inside this call.
  virtual std::shared_ptr<AsyncSceneLoad> UnloadSceneAsync(Scene& scene) = 0;
};

// The scene name the engine gives the file at `path`: its file name without the extension.
std::string SceneNameOf(const std::string& path);

}  // namespace rv
