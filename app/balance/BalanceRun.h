#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app::balance {

// What `rizuvizer balance` was asked to play.
struct BalancePlan {
  int levels = 200;
  int firstSeed = 1;
  int lastSeed = 8;
  std::vector<std::string> bots{"perfect", "human", "idle"};
  std::string collect = "plain";
  std::filesystem::path out;
  std::filesystem::path contentDir;  // empty: the program's own default
  int processes = 0;                 // runs at once; 0: one per core
};

// Reads "A-B" (or a single "A") into a seed range. False, with `error` set, for anything else or
// an empty range (B before A).
bool ParseSeedRange(const std::string& text, int& first, int& last, std::string& error);
// Reads a comma-separated list of bots ("perfect", "human", "idle"), without repeats.
bool ParseBotList(const std::string& text, std::vector<std::string>& bots, std::string& error);

// Plays every seed of the plan with every bot, each run as its own `race` process of `program`
// with its own data folder (removed afterwards), up to `processes` at once, with a progress bar
// on a terminal; then writes `out`/runs.jsonl and `out`/report.html. Writes nothing when the
// output folder cannot be written (exit status 2, as for other bad arguments) or any run fails
// (status 1), and says why in one line. Returns the exit status.
int RunBalance(const BalancePlan& plan, const std::filesystem::path& program);

}  // namespace app::balance
