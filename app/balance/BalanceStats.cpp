/*
 * Reduces level rows to the figures the report plots. ComputeBalanceStats first finds the run
 * length, which sizes the buckets, then makes one pass over the rows to fill counters and samples
 * by bot, run, level and block. Afterwards it turns the samples into spreads, the advert sums into
 * averages per run, and the loss counts into sorted shares. The later steps depend on the earlier
 * ones: run counts come from the runs seen in the pass, and shares need the finished loss and
 * level totals.
 */
#include "app/balance/BalanceStats.h"

#include <algorithm>
#include <set>
#include <utility>

namespace app::balance {
namespace {

using RunKey = std::pair<std::string, int>;  // bot, seed

// Any outcome but a win counts, so deaths are included here although BotTotals keeps them apart
// from losses.
bool IsLoss(const LevelRow& row) { return !row.won(); }

// Keeps one spread per bucket, so positions still match levels or blocks; an empty bucket yields a
// spread with zero samples.
std::vector<Spread> SpreadsOf(std::vector<std::vector<double>> buckets) {
  std::vector<Spread> spreads;
  spreads.reserve(buckets.size());
  for (auto& bucket : buckets) spreads.push_back(SpreadOf(std::move(bucket)));
  return spreads;
}

// Largest share first. A name that every level holds (the start and finish templates) says
// nothing about where players lose and is left out.
std::vector<LossShare> SortedShares(std::map<std::string, LossShare> byName, int allLosses,
                                    int allLevels) {
  // A name in 12 of 30 lost levels gets a share of 0.4. One level can hold several segments, so
  // the segment shares may add up to more than 1.
  std::vector<LossShare> shares;
  for (auto& [name, share] : byName) {
    if (share.levels == allLevels) continue;
    share.name = name;
    share.share = allLosses > 0 ? static_cast<double>(share.losses) / allLosses : 0.0;
    shares.push_back(share);
  }
  // All shares have the same divisor, so ordering by losses orders by share. Ties go to the name
  // held by more levels, then stay in the map's alphabetical order.
  std::stable_sort(shares.begin(), shares.end(), [](const LossShare& a, const LossShare& b) {
    return a.losses != b.losses ? a.losses > b.losses : a.levels > b.levels;
  });
  return shares;
}

void CountLoss(std::map<std::string, LossShare>& byName, const std::string& name, bool lost) {
  LossShare& share = byName[name];
  ++share.levels;
  if (lost) ++share.losses;
}

}  // namespace

// Works on its own copy, since it has to sort. For 3, 1, 4, 2 the median is (2 + 3) / 2 = 2.5.
// Empty input returns early with all zeros, as front and back need an element.
Spread SpreadOf(std::vector<double> values) {
  Spread spread;
  spread.samples = static_cast<int>(values.size());
  if (values.empty()) return spread;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  spread.median =
      values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  spread.low = values.front();
  spread.high = values.back();
  return spread;
}

// The bots must be distinct: a repeated name would replace its spreads with ones from buckets
// already moved away, and divide its advert sums twice.
BalanceStats ComputeBalanceStats(const std::vector<LevelRow>& rows,
                                 const std::vector<std::string>& bots,
                                 const std::vector<int>& seeds) {
  BalanceStats stats;
  stats.bots = bots;
  stats.seeds = seeds;
  const std::set<std::string> wanted(bots.begin(), bots.end());
  // Uses the same bot filter as the main pass, so every index counted there fits the buckets. The
  // highest index sets the length: a top index of 24 means 25 levels and 3 blocks, the last one
  // half full.
  for (const LevelRow& row : rows) {
    if (wanted.count(row.bot) != 0)
      stats.levelsPerRun = std::max(stats.levelsPerRun, row.index + 1);
  }
  const int blocks = stats.blocks();
  const int levels = stats.levelsPerRun;

  std::map<RunKey, std::vector<int>> winsByRunBlock, levelsByRunBlock;
  std::map<std::string, std::vector<std::vector<double>>> raceTimes, money, cheapest;
  std::map<std::string, std::vector<double>> interstitials, shown, watched;
  std::map<RunKey, int> lastUnlock;
  std::map<std::string, std::map<std::string, LossShare>> bySegment, byCustomTrack;

  // Gives every bot its full-length series up front, so one without rows still gets empty spreads
  // and zero averages.
  for (const std::string& bot : bots) {
    raceTimes[bot].resize(levels);
    money[bot].resize(levels);
    cheapest[bot].resize(levels);
    interstitials[bot].assign(blocks, 0.0);
    shown[bot].assign(blocks, 0.0);
    watched[bot].assign(blocks, 0.0);
  }
  for (const LevelRow& row : rows) {
    if (wanted.count(row.bot) == 0 || row.index < 0) continue;
    const RunKey run{row.bot, row.seed};
    const int block = row.index / BalanceStats::kBlock;
    auto& wins = winsByRunBlock[run];
    auto& counted = levelsByRunBlock[run];
    // Changes something only on a run's first row; later calls find the size already right.
    wins.resize(blocks);
    counted.resize(blocks);
    ++counted[block];
    BotTotals& totals = stats.totals[row.bot];
    ++totals.levels;
    totals.interstitials += row.interstitials;
    totals.rewardedShown += row.rewardedShown;
    totals.rewardedWatched += row.rewardedWatched;
    if (row.won()) {
      ++wins[block];
      ++totals.wins;
    } else if (row.died()) {
      ++totals.deaths;
    } else {
      ++totals.losses;
    }
    raceTimes[row.bot][row.index].push_back(row.raceTime);
    money[row.bot][row.index].push_back(row.money);
    // A level without a price adds no sample, rather than a zero that would pull the median down.
    if (row.cheapestUpgrade) cheapest[row.bot][row.index].push_back(*row.cheapestUpgrade);
    interstitials[row.bot][block] += row.interstitials;
    shown[row.bot][block] += row.rewardedShown;
    watched[row.bot][block] += row.rewardedWatched;
    for (const std::string& hero : row.unlocked) {
      stats.unlocks[hero].push_back({row.seed, row.bot, row.index});
      lastUnlock[run] = std::max(lastUnlock[run], row.index);
    }
    const bool lost = IsLoss(row);
    if (lost) ++stats.allLosses[row.bot];
    // The set counts a segment once per level even when the track repeats it, so its level count
    // can be compared with the bot's total.
    for (const std::string& segment :
         std::set<std::string>(row.segments.begin(), row.segments.end()))
      CountLoss(bySegment[row.bot], segment, lost);
    if (!row.customTrack.empty()) CountLoss(byCustomTrack[row.bot], row.customTrack, lost);
  }

  // levelsByRunBlock has one entry per bot and seed that produced a row, so this counts runs, not
  // levels.
  for (const auto& [run, _] : levelsByRunBlock) ++stats.totals[run.first].runs;
  for (const std::string& bot : bots) {
    std::vector<std::vector<double>> rates(blocks);
    for (const auto& [run, counted] : levelsByRunBlock) {
      if (run.first != bot) continue;
      const auto& wins = winsByRunBlock[run];
      for (int block = 0; block < blocks; ++block) {
        // Each run gives one rate per block, such as 7 wins in 10 levels for 0.7. Runs without a
        // level in the block are skipped, which also avoids dividing by zero.
        if (counted[block] > 0)
          rates[block].push_back(static_cast<double>(wins[block]) / counted[block]);
      }
    }
    stats.winRateByBlock[bot] = SpreadsOf(std::move(rates));
    stats.raceTimeByLevel[bot] = SpreadsOf(std::move(raceTimes[bot]));
    stats.moneyByLevel[bot] = SpreadsOf(std::move(money[bot]));
    stats.cheapestUpgradeByLevel[bot] = SpreadsOf(std::move(cheapest[bot]));
    // The floor of 1 keeps the division defined for a bot without runs, whose sums are zero
    // anyway.
    const int botRuns = std::max(1, stats.totals[bot].runs);
    for (int block = 0; block < blocks; ++block) {
      interstitials[bot][block] /= botRuns;
      shown[bot][block] /= botRuns;
      watched[bot][block] /= botRuns;
    }
    stats.interstitialsByBlock[bot] = interstitials[bot];
    stats.rewardedShownByBlock[bot] = shown[bot];
    stats.rewardedWatchedByBlock[bot] = watched[bot];
  }

  // Sorting the pairs orders heroes by median unlock level and, for equal medians, by name.
  std::vector<std::pair<double, std::string>> heroOrder;
  for (const auto& [hero, list] : stats.unlocks) {
    std::vector<double> at;
    for (const auto& unlock : list) at.push_back(unlock.level);
    heroOrder.emplace_back(SpreadOf(at).median, hero);
  }
  std::sort(heroOrder.begin(), heroOrder.end());
  for (const auto& [_, hero] : heroOrder) stats.heroesInUnlockOrder.push_back(hero);

  std::vector<double> lastLevels;
  for (const auto& [_, level] : lastUnlock) lastLevels.push_back(level);
  stats.lastUnlockLevel = SpreadOf(lastLevels);
  for (const std::string& bot : bots) {
    const int botLosses = stats.allLosses[bot];
    const int botLevels = stats.totals[bot].levels;
    stats.lossesBySegment[bot] = SortedShares(std::move(bySegment[bot]), botLosses, botLevels);
    stats.lossesByCustomTrack[bot] =
        SortedShares(std::move(byCustomTrack[bot]), botLosses, botLevels);
  }
  return stats;
}

}  // namespace app::balance
