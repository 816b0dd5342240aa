#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace app {

// Plays `options.levels` levels of the race scene headless with a bot as the player and prints
// one line (or JSON object) per level and a summary. Until the screens drive the level cycle it
// begins each race right after the reset and resets right after each end. Returns the exit
// status.
int RunRaces(const Options& options, const std::filesystem::path& contentDir);

}  // namespace app
