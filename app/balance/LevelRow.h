#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app::balance {

// One level of one seeded run, as `race --json` reports it, with the run's seed and bot. Fields
// that an older race runner did not write are left at their defaults.
struct LevelRow {
  int seed = 0;
  std::string bot;
  int index = 0;  // the level's place in its run, from 0 (the x of every plot)
  int level = 0;  // the game's level counter, which stays put while the player loses
  std::vector<std::string> heroes;
  std::vector<std::string> segments;
  std::string outcome;
  double raceTime = 0.0;
  double money = 0.0;                     // held after the level
  std::optional<double> cheapestUpgrade;  // price of the cheapest upgrade for money, if any
  std::vector<std::string> unlocked;      // heroes unlocked at the end of this level
  std::string customTrack;                // the hero whose fixed first track this level was
  int interstitials = 0;
  int rewardedShown = 0;
  int rewardedWatched = 0;

  bool won() const { return outcome == "PLAYER_WINS"; }
  bool died() const { return outcome == "PLAYER_DIED"; }
};

// Reads one line of runs.jsonl. Null when the line is not a level record (a summary line) or
// does not parse; `error` then says why for a line that does not parse.
std::optional<LevelRow> ParseLevelRow(const std::string& line, std::string& error);

// The runs.jsonl record of a race runner's level line: the seed, the bot and the level's place in
// the run ("levelIndex") first, then every field of the line as it came.
nlohmann::ordered_json RunRecord(int seed, const std::string& bot, int index,
                                 const nlohmann::ordered_json& levelLine);

}  // namespace app::balance
