#pragma once

#include <string>
#include <vector>

namespace app {

// What the race runner reports of one level.
struct LevelRecord {
  int level = 0;
  std::vector<std::string> heroes;
  std::vector<std::string> segments;
  std::string outcome;  // "PLAYER_WINS", "AI_WINS", "PLAYER_DIED", or "TIMEOUT"
  double raceTime = 0.0;  // game seconds from the start of the race to its end
};

struct RaceSummary {
  int levels = 0;
  int wins = 0;
  int losses = 0;
  int deaths = 0;
  int timeouts = 0;
  double meanRaceTime = 0.0;
  double framesPerSecond = 0.0;
};

std::string FormatLevelLine(const LevelRecord& record);
std::string FormatLevelJson(const LevelRecord& record);
std::string FormatSummaryLine(const RaceSummary& summary);
std::string FormatSummaryJson(const RaceSummary& summary);

}  // namespace app
