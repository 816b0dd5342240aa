/*
 * Pins the exact text of a level's JSON line, the summary's JSON line and the summary sentence.
 * One record is formatted twice, first with most fields at their defaults and then filled in, and
 * whole strings are compared, so a change in member order, spacing or number format fails.
 */
#include <gtest/gtest.h>

#include "app/LevelRecord.h"

namespace app {
namespace {

TEST(LevelRecordTest, JsonLinesKeepTheirMemberOrder) {
  LevelRecord record;
  record.level = 3;
  record.heroes = {"FLASH", "DAZU"};
  record.segments = {"Start", "Finish"};
  record.outcome = "AI_WINS";
  record.raceTime = 12.5;
  // Unset fields keep their keys: the price prints as null, the list as [] and money as 0.0.
  EXPECT_EQ(FormatLevelJson(record),
            R"({"level":3,"heroes":["FLASH","DAZU"],"segments":["Start","Finish"],)"
            R"("outcome":"AI_WINS","raceTime":12.5,"money":0.0,"cheapestUpgrade":null,)"
            R"("unlocked":[],"customTrack":"","interstitials":0,"rewardedShown":0,)"
            R"("rewardedWatched":0})");
  record.money = 350.0;
  record.cheapestUpgrade = 225.0;
  record.unlocked = {"THOR"};
  record.customTrack = "THOR";
  record.interstitials = 1;
  record.rewardedShown = 2;
  record.rewardedWatched = 1;
  EXPECT_EQ(FormatLevelJson(record),
            R"({"level":3,"heroes":["FLASH","DAZU"],"segments":["Start","Finish"],)"
            R"("outcome":"AI_WINS","raceTime":12.5,"money":350.0,"cheapestUpgrade":225.0,)"
            R"("unlocked":["THOR"],"customTrack":"THOR","interstitials":1,"rewardedShown":2,)"
            R"("rewardedWatched":1})");
  // Values are matched to members by position, so reordering the struct shifts them. The fifth, 0,
  // appears in neither expected text.
  RaceSummary summary{10, 7, 2, 1, 0, 11.25, 1000.0, 1050.0, 2, 3, 4, 3, 9, {"DAZU", "THOR"}};
  EXPECT_EQ(
      FormatSummaryJson(summary),
      R"({"levels":10,"wins":7,"losses":2,"deaths":1,"meanRaceTime":11.25,)"
      R"("framesPerSecond":1000.0,"money":1050.0,"upgradesBought":2,"interstitialsShown":3,)"
      R"("rewardedShown":4,"rewardedWatched":3,"bannersShown":9,"unlocked":["DAZU","THOR"]})");
  // Unlike the JSON, whole amounts lose their decimals here: 1050.0 reads 1050, while 11.25 stays.
  EXPECT_EQ(
      FormatSummaryLine(summary),
      "10 levels: 7 wins, 2 losses, 1 deaths, mean race time 11.25 s, 1000 frames per second; "
      "money earned 1050, 2 upgrades bought; adverts: 3 interstitials, 4 rewarded (3 watched), "
      "9 banners; unlocked: DAZU,THOR");
}

}  // namespace
}  // namespace app
