#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the race runner reports of one level.
struct LevelRecord {
  int level = 0;
  std::vector<std::string> heroes;
  std::vector<std::string> segments;
  std::string outcome;    // "PLAYER_WINS", "AI_WINS", "PLAYER_DIED", or "TIMEOUT"
  double raceTime = 0.0;  // game seconds from the start of the race to its end
  // The level cycle around the race, from the menu before it to the menu after it.
  double money = 0.0;                     // the wallet's money back in the menu
  std::optional<double> cheapestUpgrade;  // price of the cheapest unlocked hero's next level
  std::vector<std::string> unlocked;      // heroes unlocked by this level's win
  std::string customTrack;                // the hero whose fixed first track this was, if any
  int interstitials = 0;
  int rewardedShown = 0;
  int rewardedWatched = 0;
};

struct RaceSummary {
  int levels = 0;
  int wins = 0;
  int losses = 0;
  int deaths = 0;
  int timeouts = 0;
  double meanRaceTime = 0.0;
  double framesPerSecond = 0.0;
  // The level cycle around the races.
  double money = 0.0;  // earned (added to the wallet)
  int upgradesBought = 0;
  int interstitialsShown = 0;
  int rewardedShown = 0;
  int rewardedWatched = 0;
  int bannersShown = 0;
  std::vector<std::string> unlocked;  // hero type names, in unlock order
};

std::string FormatLevelLine(const LevelRecord& record);
std::string FormatLevelJson(const LevelRecord& record);
std::string FormatSummaryLine(const RaceSummary& summary);
std::string FormatSummaryJson(const RaceSummary& summary);

}  // namespace app
