/*
 * Renders the balance report and searches its HTML for the texts a reader should see, then tests
 * the run records and the SVG plots by themselves. In the report tests the fixture's rows go
 * through ComputeBalanceStats, and the result goes through RenderBalanceReport. The record tests
 * start from JSON text: RunRecord puts the run's fields in front of a race line, and ParseLevelRow
 * turns a line into a row or refuses it.
 */
#include <gtest/gtest.h>

#include "app/balance/BalanceReport.h"
#include "app/balance/LevelRow.h"
#include "app/balance/SvgPlot.h"
#include "tests/app/balance/BalanceFixture.h"

namespace app::balance {
namespace {

std::string Report() {
  const auto stats = ComputeBalanceStats(testing::FixtureRows(), {"perfect", "idle"}, {1, 2});
  return RenderBalanceReport(stats, {"plain", "content", 1.5, 4});
}

TEST(BalanceReportTest, EveryPlotIsThereWithItsTitleAndAxisLabels) {
  const std::string html = Report();
  for (const char* expected :
       {"Win rate per block of 10 levels", ">win rate<", "Race time per level", ">race time (s)<",
        "Money held against the cheapest upgrade", ">money<", "Unlock timeline",
        ">levels played when the hero unlocks<", "Adverts per 10 levels", ">adverts per 10 levels<",
        "Where the idle bot loses: segment templates",
        "Where the perfect bot loses: custom first tracks", ">level played<"}) {
    EXPECT_NE(html.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("http://", html.find("<body")), html.find("http://www.w3.org/2000/svg"));
}

TEST(BalanceReportTest, TheTableShowsTheTotalsOfEachBot) {
  const std::string html = Report();
  // Idle fails levels 2, 5, 8 and 11 in both runs, 8 of 24. That leaves 16 wins, and one of the 8
  // is the death in seed 2, so 7 are losses.
  EXPECT_NE(html.find("<td>idle</td><td class=\"runs\">2</td><td class=\"levels\">24</td>"
                      "<td class=\"wins\">16</td><td class=\"losses\">7</td>"
                      "<td class=\"deaths\">1</td>"),
            std::string::npos);
  // The last unlocks of the four runs are 3, 4, 9 and 9 with a median of 6.5; the text sought
  // matches a number that starts with 6.
  EXPECT_NE(html.find("The last hero unlocks at level 6"), std::string::npos);
  EXPECT_NE(html.find("SwingGap"), std::string::npos);
}

TEST(BalanceReportTest, TextFromTheRunsIsEscaped) {
  auto rows = testing::FixtureRows();
  // This row is a win in the fixture. It is turned into a loss because segment names reach the
  // loss figures through lost levels.
  rows[0].segments = {"<script>"};
  rows[0].outcome = "AI_WINS";
  const auto stats = ComputeBalanceStats(rows, {"perfect"}, {1, 2});
  const std::string html = RenderBalanceReport(stats, {"plain", "a&b", 1.0, 1});
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(html.find("a&amp;b"), std::string::npos);
}

TEST(LevelRowTest, ARunRecordKeepsTheRaceFieldsBehindSeedAndBot) {
  // ordered_json keeps the keys in the order they were written, which the prefix check below
  // relies on. Index 5 and level 3 differ, so mixing up the two fields would show.
  const auto line = nlohmann::ordered_json::parse(
      R"({"level":3,"heroes":["FLASH"],"segments":["Start"],"outcome":"AI_WINS","raceTime":9.5,)"
      R"("money":120.0,"cheapestUpgrade":null,"unlocked":["THOR"]})");
  const std::string record = RunRecord(7, "human", 5, line).dump();
  EXPECT_EQ(record.rfind(R"({"seed":7,"bot":"human","levelIndex":5,"level":3,)", 0), 0u);
  std::string error;
  const auto row = ParseLevelRow(record, error);
  ASSERT_TRUE(row.has_value()) << error;
  EXPECT_EQ(row->seed, 7);
  EXPECT_EQ(row->index, 5);
  EXPECT_EQ(row->level, 3);
  EXPECT_EQ(row->outcome, "AI_WINS");
  EXPECT_FALSE(row->cheapestUpgrade.has_value());
  EXPECT_EQ(row->unlocked, std::vector<std::string>{"THOR"});
}

TEST(LevelRowTest, SummariesAndBrokenLinesAreNoLevelRows) {
  // The error text tells the two kinds of empty result apart: it stays empty for a summary line
  // and is filled for a broken one.
  std::string error;
  EXPECT_FALSE(ParseLevelRow(R"({"levels":200,"wins":3})", error).has_value());
  EXPECT_TRUE(error.empty());
  EXPECT_FALSE(ParseLevelRow("{broken", error).has_value());
  EXPECT_FALSE(error.empty());
  // Without this the message of the broken line would satisfy the next check.
  error.clear();
  EXPECT_FALSE(ParseLevelRow(R"({"level":"three"})", error).has_value());
  EXPECT_FALSE(error.empty());
}

TEST(SvgPlotTest, APlotDrawsItsSeriesBandAndLegend) {
  SvgPlot plot("Title", "x axis", "y axis");
  // The last two lists are the lower and upper edges of the band, 0 and 2 around the value 1 at x
  // = 0. The second series leaves them empty.
  plot.Add({"first", PlotSeries::Kind::Line, {0, 1, 2}, {1, 2, 3}, {0, 1, 2}, {2, 3, 4}, false, 0});
  plot.Add({"second", PlotSeries::Kind::Points, {0, 1}, {5, 6}, {}, {}, false, 1});
  const std::string svg = plot.Render();
  EXPECT_NE(svg.find("class=\"band\""), std::string::npos);
  EXPECT_NE(svg.find("<circle"), std::string::npos);
  EXPECT_NE(svg.find(">first<"), std::string::npos);
  EXPECT_NE(svg.find(">second<"), std::string::npos);
  EXPECT_NE(svg.find(">x axis<"), std::string::npos);
  EXPECT_NE(svg.find(">y axis<"), std::string::npos);
}

}  // namespace
}  // namespace app::balance
