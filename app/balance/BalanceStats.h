#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/balance/LevelRow.h"

namespace app::balance {

// The middle and the spread of one figure over several runs.
struct Spread {
  double median = 0.0;
  double low = 0.0;
  double high = 0.0;
  int samples = 0;
};
Spread SpreadOf(std::vector<double> values);

// Totals of one bot over all its runs.
struct BotTotals {
  int runs = 0;
  int levels = 0;
  int wins = 0;
  int losses = 0;  // races the rival won
  int deaths = 0;  // the player's racer fell out
  int interstitials = 0;
  int rewardedShown = 0;
  int rewardedWatched = 0;
};

// A share of the losses, for one segment template or one custom track.
struct LossShare {
  std::string name;
  int losses = 0;      // lost levels that held it
  int levels = 0;      // levels that held it
  double share = 0.0;  // losses / all losses of the runs
};

// What the report shows, computed from the rows of runs.jsonl alone.
struct BalanceStats {
  static constexpr int kBlock = 10;  // levels per block of the block plots

  std::vector<std::string> bots;  // in the order the runs were asked for
  std::vector<int> seeds;
  int levelsPerRun = 0;
  std::map<std::string, BotTotals> totals;
  // Per bot, per block of ten levels: the win rate of each seed's run, spread over the seeds.
  std::map<std::string, std::vector<Spread>> winRateByBlock;
  // Per bot, per level: race time over the runs.
  std::map<std::string, std::vector<Spread>> raceTimeByLevel;
  // Per bot, per level: money held and the cheapest upgrade's price over the runs.
  std::map<std::string, std::vector<Spread>> moneyByLevel;
  std::map<std::string, std::vector<Spread>> cheapestUpgradeByLevel;
  // Per hero, the levels (one per run) at which it unlocked, with the run's seed and bot.
  struct Unlock {
    int seed = 0;
    std::string bot;
    int level = 0;
  };
  std::map<std::string, std::vector<Unlock>> unlocks;
  std::vector<std::string> heroesInUnlockOrder;  // by median unlock level
  // Per bot, per block: adverts per block, averaged over the runs.
  std::map<std::string, std::vector<double>> interstitialsByBlock;
  std::map<std::string, std::vector<double>> rewardedShownByBlock;
  std::map<std::string, std::vector<double>> rewardedWatchedByBlock;
  // Where the player loses, largest share first; templates that every level holds are left out.
  // Per bot, since a bot that loses everything (one that never plays) would drown the others.
  std::map<std::string, std::vector<LossShare>> lossesBySegment;
  std::map<std::string, std::vector<LossShare>> lossesByCustomTrack;
  std::map<std::string, int> allLosses;  // losses and deaths of each bot
  // The level at which each run's last unlock came, spread over the runs that unlocked anything.
  Spread lastUnlockLevel;

  int blocks() const { return (levelsPerRun + kBlock - 1) / kBlock; }
};

// `bots` and `seeds` give the order of the plots' series; rows of other bots are ignored.
BalanceStats ComputeBalanceStats(const std::vector<LevelRow>& rows,
                                 const std::vector<std::string>& bots,
                                 const std::vector<int>& seeds);

}  // namespace app::balance
