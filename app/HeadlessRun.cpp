/*
 * Plays a scene without a window: turns the command line options into session settings, opens the
 * session and ticks it in fixed steps, leaving the headless setting at its default of true.
 */
#include "app/HeadlessRun.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/FrameTime.h"
#include "app/GameSession.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"

namespace app {

int RunHeadless(const Options& options, const std::filesystem::path& contentDir,
                const std::filesystem::path& sceneFile) {
  const std::filesystem::path dataDir =
      options.dataDir.empty() ? rv::PlayerPrefs::DefaultDataDir() : options.dataDir;
  GameSessionSettings settings;
  settings.contentDir = contentDir;
  settings.scene = sceneFile;
  settings.dataDir = dataDir;
  settings.deviceFile = options.deviceFile;
  settings.seed = options.seed.value_or(1);
  std::string error;
  auto session = GameSession::Open(settings, error);
  if (!session) {
    std::fprintf(stderr, "rizuvizer: %s\n", error.c_str());
    return 1;
  }

  // The clock starts after Open, so loading does not count. For example, 600 frames in 0.5 s print
  // as 1200 frames per second, and a zero duration prints 0.
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < options.frames; ++frame) session->world().Tick(kFrameSeconds);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d frames in %.3f s: %.0f frames per second\n", options.frames, seconds,
              seconds > 0 ? options.frames / seconds : 0.0);
  return 0;
}

}  // namespace app
