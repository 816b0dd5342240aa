/*
 * Gives a world its scene loader, finds it again through the interface type, and derives scene
 * names from paths.
 */
#include "platform/engine/ISceneLoader.h"

#include <filesystem>

#include "platform/engine/World.h"

namespace rv {

ISceneLoader& ISceneLoader::Install(World& world, std::unique_ptr<ISceneLoader> loader) {
  return world.AddSystem<ISceneLoader>(std::move(loader));
}

ISceneLoader* ISceneLoader::Of(World& world) { return world.GetSystem<ISceneLoader>(); }

std::string SceneNameOf(const std::string& path) {
  // Drops only the last extension: "maps/level.v2.json" gives "level.v2".
  return std::filesystem::path(path).stem().string();
}

}  // namespace rv
