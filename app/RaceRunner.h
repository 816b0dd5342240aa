#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace app {

// Plays `options.levels` levels of the race scene headless with a bot as the player and prints
// one line (or JSON object) per level and a summary. The bot plays through the screens with a
// scripted finger (input and event system): the main screen's start button begins each race, the
// HUD's hero buttons switch heroes and the fail screen's continue button ends a lost one. After a
// win, a stopped race, or in a scene without those screens the runner drives the game-state hub
// itself. Returns the exit status.
int RunRaces(const Options& options, const std::filesystem::path& contentDir);

}  // namespace app
