#pragma once

namespace app {

// The game time of one frame wherever the program steps the world itself (headless runs,
// off-screen frames, scripted input): 60 frames per second. The window steps by the real time
// between its frames instead.
inline constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace app
