#include "app/HeadlessRun.h"

#include <chrono>
#include <cstdio>

#include "app/ContentTypes.h"
#include "app/FrameworkSession.h"
#include "game/flow/RaceContentCheck.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace app {

int RunHeadless(const Options& options, const std::filesystem::path& contentDir,
                const std::filesystem::path& sceneFile) {
  rv::TypeRegistry& registry = rv::TypeRegistry::Global();
  RegisterContentTypes(registry);
  rv::ContentLibrary library(contentDir, registry);
  auto scene = library.LoadFile(sceneFile);
  if (!scene.ok()) {
    std::fprintf(stderr, "rizuvizer: %s\n", scene.error.c_str());
    return 1;
  }

  const std::filesystem::path dataDir =
      options.dataDir.empty() ? rv::PlayerPrefs::DefaultDataDir() : options.dataDir;
  rv::WorldOptions worldOptions;
  worldOptions.prefs = rv::PlayerPrefs::OpenFile(dataDir / rv::PlayerPrefs::kFileName);
  rv::World world(std::move(worldOptions));
  FrameworkSession framework(dataDir, contentDir, true);
  ConfigureWorld(world);
  world.activeScene().SetPath(sceneFile.string());
  rv::InstantiateAll(world, *scene.value);
  if (auto broken = game::RaceContentCheck::Check(world, sceneFile.string())) {
    std::fprintf(stderr, "rizuvizer: %s\n", broken->c_str());
    return 1;
  }

  constexpr double kFrameTime = 1.0 / 60.0;
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < options.frames; ++frame) world.Tick(kFrameTime);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d frames in %.3f s: %.0f frames per second\n", options.frames, seconds,
              seconds > 0 ? options.frames / seconds : 0.0);
  return 0;
}

}  // namespace app
