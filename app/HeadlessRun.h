#pragma once

#include <filesystem>
#include <string>

#include "app/CommandLine.h"

namespace app {

// Loads a scene file into a fresh world and ticks it for the given number of frames at 60 frames
// per second of simulated time, as fast as the machine allows. Prints the frame rate reached.
// Returns the process exit status.
int RunHeadless(const Options& options, const std::filesystem::path& contentDir,
                const std::filesystem::path& sceneFile);

}  // namespace app
