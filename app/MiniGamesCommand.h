#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace app {

// `rizuvizer minigames`: the mini-game host scene (content/minigames/minigames.json) with its
// manager and progress bar. In a window it plays the configured order until the window is
// closed; with --headless it plays each game of the order once with scripted input and prints one
// line per game (progress, painting coverage, completion). Returns 0, or 1 when the content cannot
// be loaded or a game never comes in.
int RunMiniGames(const Options& options, const std::filesystem::path& contentDir);

}  // namespace app
