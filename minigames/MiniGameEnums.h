#pragma once

#include <cstdint>

namespace minigames {

// How the position in the mini-game order carries over to the next launch.
enum class ProgressType : std::int32_t { ALWAYS_START_AT_1 = 0, REMEMBER_GAME_ID = 1 };

// Whether a completed mini-game moves on to the next one by itself.
enum class EndGameBehaviour : std::int32_t { AUTO_PROGRESS = 0, WAIT = 1 };

// How long a mini-game's scene stays after the next mini-game has come in.
enum class SceneRetentionMode : std::int32_t {
  NONE = 0,
  RETAIN_DURING_TRANSITION = 1,
  RETAIN_ONE = 2,
  RETAIN_PERMAMENT = 3,
};

}  // namespace minigames
