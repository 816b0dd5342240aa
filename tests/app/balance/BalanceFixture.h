#pragma once

#include <string>
#include <vector>

#include "app/balance/LevelRow.h"

namespace app::balance::testing {

// Two seeds of two bots over 12 levels (two blocks of the block plots, the second one short).
// "perfect" wins every level; "idle" loses every third level (level 2, 5, 8, 11) on a track with
// "SwingGap" and dies on level 11 of seed 2. THOR unlocks at level 3 (seed 1) and 4 (seed 2) for
// both bots, WASP at level 9 for perfect only; level 0 of every run is THOR's custom track.
inline std::vector<LevelRow> FixtureRows() {
  std::vector<LevelRow> rows;
  for (const std::string bot : {"perfect", "idle"}) {
    for (int seed = 1; seed <= 2; ++seed) {
      for (int level = 0; level < 12; ++level) {
        LevelRow row;
        row.seed = seed;
        row.bot = bot;
        row.index = level;
        row.level = level;
        const bool lose = bot == "idle" && level % 3 == 2;
        row.segments = {"Start", lose ? "SwingGap" : "Sprint", "Finish"};
        row.outcome =
            !lose ? "PLAYER_WINS" : (seed == 2 && level == 11 ? "PLAYER_DIED" : "AI_WINS");
        row.raceTime = 10.0 + seed;
        row.money = 100.0 * level;
        row.cheapestUpgrade = 250.0;
        if (level == 2 + seed) row.unlocked = {"THOR"};
        if (bot == "perfect" && level == 9) row.unlocked = {"WASP"};
        if (level == 0) row.customTrack = "THOR";
        row.interstitials = level % 2;
        row.rewardedShown = 1;
        row.rewardedWatched = bot == "perfect" ? 1 : 0;
        rows.push_back(row);
      }
    }
  }
  return rows;
}

}  // namespace app::balance::testing
