/*
 * Checks the balance figures against values worked out by hand from the fixture's 48 rows: 2 bots,
 * 2 seeds and 12 levels. The tests built on the fixture compute their statistics afresh, so no
 * state passes between them. The last test calls SpreadOf directly, with numbers small enough to
 * show how median, low and high come about.
 */
#include <gtest/gtest.h>

#include "app/balance/BalanceStats.h"
#include "tests/app/balance/BalanceFixture.h"

namespace app::balance {
namespace {

TEST(BalanceStatsTest, TotalsPerBotCountRunsWinsLossesAndDeaths) {
  const auto stats = ComputeBalanceStats(testing::FixtureRows(), {"perfect", "idle"}, {1, 2});
  EXPECT_EQ(stats.levelsPerRun, 12);
  const BotTotals& perfect = stats.totals.at("perfect");
  EXPECT_EQ(perfect.runs, 2);
  EXPECT_EQ(perfect.levels, 24);
  EXPECT_EQ(perfect.wins, 24);
  const BotTotals& idle = stats.totals.at("idle");
  EXPECT_EQ(idle.wins, 16);
  EXPECT_EQ(idle.losses, 7);
  EXPECT_EQ(idle.deaths, 1);
  // Odd levels show one interstitial, so a run of 12 levels has 6 and two runs have 12.
  EXPECT_EQ(idle.interstitials, 12);
  EXPECT_EQ(idle.rewardedWatched, 0);
  // Deaths count here too: 7 losses and 1 death.
  EXPECT_EQ(stats.allLosses.at("idle"), 8);
  EXPECT_EQ(stats.allLosses.at("perfect"), 0);
}

TEST(BalanceStatsTest, WinRateBlocksSpreadOverSeeds) {
  const auto stats = ComputeBalanceStats(testing::FixtureRows(), {"perfect", "idle"}, {1, 2});
  ASSERT_EQ(stats.blocks(), 2);
  const auto& idle = stats.winRateByBlock.at("idle");
  EXPECT_DOUBLE_EQ(idle[0].median, 0.7);  // levels 2, 5 and 8 of 0-9 lost
  EXPECT_DOUBLE_EQ(idle[1].median, 0.5);  // level 11 of 10-11 lost
  EXPECT_EQ(idle[1].samples, 2);
  EXPECT_DOUBLE_EQ(stats.winRateByBlock.at("perfect")[0].low, 1.0);
}

TEST(BalanceStatsTest, UnlocksKeepOneLevelPerRunAndOrderHeroesByMedian) {
  const auto stats = ComputeBalanceStats(testing::FixtureRows(), {"perfect", "idle"}, {1, 2});
  // THOR unlocks at 3, 4, 3 and 4 over the four runs, WASP at 9 in perfect's two. The medians 3.5
  // and 9 put THOR first.
  EXPECT_EQ(stats.heroesInUnlockOrder, (std::vector<std::string>{"THOR", "WASP"}));
  ASSERT_EQ(stats.unlocks.at("THOR").size(), 4u);
  EXPECT_EQ(stats.unlocks.at("WASP").size(), 2u);
  // Last unlock per run: perfect 9 and 9, idle 3 and 4.
  EXPECT_EQ(stats.lastUnlockLevel.samples, 4);
  EXPECT_DOUBLE_EQ(stats.lastUnlockLevel.median, 6.5);
  EXPECT_DOUBLE_EQ(stats.lastUnlockLevel.low, 3.0);
  EXPECT_DOUBLE_EQ(stats.lastUnlockLevel.high, 9.0);
}

TEST(BalanceStatsTest, LossSharesNameTheTemplatesAndCustomTracksOfLostLevels) {
  const auto stats = ComputeBalanceStats(testing::FixtureRows(), {"perfect", "idle"}, {1, 2});
  ASSERT_FALSE(stats.lossesBySegment.at("idle").empty());
  const LossShare& worst = stats.lossesBySegment.at("idle").front();
  // Start and Finish are in the 8 lost tracks as well, but also in the 16 won ones, so the number
  // of losses alone would not set SwingGap apart.
  EXPECT_EQ(worst.name, "SwingGap");
  EXPECT_EQ(worst.losses, 8);
  EXPECT_EQ(worst.levels, 8);
  EXPECT_DOUBLE_EQ(worst.share, 1.0);
  const auto& customTracks = stats.lossesByCustomTrack.at("idle");
  ASSERT_EQ(customTracks.size(), 1u);
  EXPECT_EQ(customTracks[0].name, "THOR");
  // Level 0 is won in both runs, yet its custom track stays listed, with 0 of 2 lost.
  EXPECT_EQ(customTracks[0].losses, 0);
  EXPECT_EQ(customTracks[0].levels, 2);
  EXPECT_TRUE(stats.lossesBySegment.at("perfect").empty());
}

TEST(BalanceStatsTest, AdvertsPerBlockAreMeansOverRuns) {
  const auto stats = ComputeBalanceStats(testing::FixtureRows(), {"perfect", "idle"}, {1, 2});
  // Levels 1, 3, 5, 7 and 9 give 5 per run. The second block holds levels 10 and 11, and its 2
  // below is not scaled up to ten levels.
  EXPECT_DOUBLE_EQ(stats.interstitialsByBlock.at("perfect")[0], 5.0);
  EXPECT_DOUBLE_EQ(stats.rewardedShownByBlock.at("idle")[1], 2.0);
  EXPECT_DOUBLE_EQ(stats.rewardedWatchedByBlock.at("perfect")[0], 10.0);
}

TEST(BalanceStatsTest, SpreadOfAnEvenCountIsTheMeanOfTheMiddlePair) {
  const Spread spread = SpreadOf({4.0, 1.0, 3.0, 2.0});
  EXPECT_DOUBLE_EQ(spread.median, 2.5);
  EXPECT_DOUBLE_EQ(spread.low, 1.0);
  EXPECT_DOUBLE_EQ(spread.high, 4.0);
  // No values is a valid input and is reported as 0 samples.
  EXPECT_EQ(SpreadOf({}).samples, 0);
}

}  // namespace
}  // namespace app::balance
