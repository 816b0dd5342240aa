/*
 * Keeps the level counter within its range, both when it is read and when it advances.
 */
#include "game/core/LevelCounter.h"

#include <algorithm>
#include <string>

#include "game/core/FlowKeys.h"
#include "platform/engine/Console.h"
#include "platform/engine/PlayerPrefs.h"

namespace game::LevelCounter {

int Read(rv::PlayerPrefs& prefs) {
  const int stored = prefs.GetInt(FlowKeys::kLevel, 0);
  const int level = std::clamp(stored, 0, kMax);
  // A stored -5 becomes 0 and is saved, so the next read finds a valid value and does not warn
  // again.
  if (level != stored) {
    rv::Console::Warning("The stored level " + std::to_string(stored) + " is out of range [0, " +
                         std::to_string(kMax) + "]: the game goes on from level " +
                         std::to_string(level));
    prefs.SetInt(FlowKeys::kLevel, level);
  }
  return level;
}

// Comparing before adding means that even the largest int gives kMax without overflow.
int Next(int level) { return level < kMax ? level + 1 : kMax; }

}  // namespace game::LevelCounter
