#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace app {

// Plays `options.levels` levels of the race scene headless with a bot as the player and prints
// one line (or JSON object) per level and a summary with what the level cycle earned and showed.
// The bot plays through the screens with a scripted finger (input and event system): in the menu
// it buys the upgrades it can pay or get for a video, the start button begins each race, the HUD's
// hero buttons switch heroes, after a win it collects on the completion screen (plain or triple,
// as told) and claims an unlocked hero, and after a loss the fail screen's continue button ends
// the level. A race it stopped, or a scene without those screens, is moved on through the
// game-state hub. Returns the exit status.
int RunRaces(const Options& options, const std::filesystem::path& contentDir);

}  // namespace app
