#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace app {

// The play command: opens the game's window and runs the race scene with the player in control
// until the window is closed or Escape is pressed; the preferences are saved on the way out.
// Space starts a race and continues after one, keys 1 to 5 pick the HUD's heroes, F12 writes a
// screenshot into the working folder. Minimising the window or leaving it pauses the game. Without
// a display, an OpenGL 3.3 context or the font it prints what is missing and the headless
// fallback and returns a non-zero status.
int RunPlayWindow(const Options& options, const std::filesystem::path& contentDir);

}  // namespace app
