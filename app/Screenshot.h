#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "game/heroes/HeroType.h"

namespace rv {
class World;
}

namespace app {

struct Screenshot;

struct ScreenshotRequest {
  std::filesystem::path contentDir;
  std::filesystem::path scene = "race";  // a name under content/scenes or a file
  ShotStage stage = ShotStage::Race;
  int frames = 120;  // stepped after the stage is reached; the last one is drawn
  int width = 720;
  int height = 1280;
  std::uint32_t seed = 1;
  std::filesystem::path dataDir;     // empty: nothing of the player's is read or written
  std::filesystem::path deviceFile;  // a device profile; empty: the desktop's own answers
  // Once the stage is reached, that hero alone: its card, its HUD button and the player's racer.
  std::optional<game::HeroType> hero;
  // Called once the stage is reached, before the frames are stepped (tests bring up a screen).
  std::function<void(rv::World&)> prepare;
  // Called after the frame was drawn, before the world goes (tests look up where things are).
  std::function<void(rv::World&)> inspect;
  // Called with the frame as soon as it is read back, before the session closes (the command
  // starts writing the file then); it may take the pixels.
  std::function<void(Screenshot&)> drawn;
};

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows bottom to top
  std::string renderer;            // the OpenGL driver that drew it
  std::string error;               // one line; empty on success
};

// Loads the scene, brings it to the stage and draws its last frame off-screen (EGL, no display
// needed). Main thread only; one at a time.
Screenshot TakeScreenshot(const ScreenshotRequest& request);

// One file of `screenshot --all`: its name inside the folder and the arguments of the screenshot
// command that draws it (without --out).
struct ShotFile {
  std::string file;
  std::vector<std::string> arguments;
};
// Every stage (stage-NAME.png), then every hero (hero-TYPE.png, as --hero TYPE draws it), drawn as
// `options` says otherwise (size, frames, seed, folders).
std::vector<ShotFile> AllShots(const Options& options);

// The screenshot command (--all: every file of AllShots into the folder, each drawn by a run of
// its own, so that no stage inherits another's game): writes the PNG and prints where. Returns the
// exit status.
int RunScreenshot(const Options& options, const std::filesystem::path& contentDir);

}  // namespace app
