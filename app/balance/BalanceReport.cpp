/*
 * Builds the balance report as one HTML page in a string, from statistics already gathered: a
 * heading, a summary table, the last unlock, five plots and each bot's loss figures.
 * RenderBalanceReport joins the pieces in page order; each plot function turns the per-bot lists
 * into series and lets SvgPlot draw them. A bot's index in stats.bots is its colour in all five
 * plots, so it can be followed down the page. Apart from the totals, the per-bot maps are read
 * with at(), which throws if a listed bot has no entry.
 */
#include "app/balance/BalanceReport.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "app/balance/SvgPlot.h"

namespace app::balance {
namespace {

constexpr double kBlock = BalanceStats::kBlock;

// The x of each block's middle level, for block plots.
std::vector<double> BlockMiddles(int blocks) {
  std::vector<double> x;
  // With ten levels to a block, block 0 holds levels 0 to 9 and sits at (10 - 1) / 2 = 4.5, block
  // 1 at 14.5; kBlock is a double here so that the half survives.
  for (int block = 0; block < blocks; ++block) x.push_back(block * kBlock + (kBlock - 1) / 2);
  return x;
}

PlotSeries SpreadSeries(const std::string& name, const std::vector<Spread>& spreads,
                        const std::vector<double>& x, int colour) {
  PlotSeries series;
  series.name = name;
  series.colour = colour;
  // The shorter of the two lists sets the end, and an entry without samples is left out instead of
  // being drawn as a value. Samples of 3, 0 and 2 at levels 0, 1 and 2 give points at 0 and 2
  // only; the four lists stay equally long.
  for (std::size_t i = 0; i < spreads.size() && i < x.size(); ++i) {
    if (spreads[i].samples == 0) continue;
    series.x.push_back(x[i]);
    series.y.push_back(spreads[i].median);
    series.low.push_back(spreads[i].low);
    series.high.push_back(spreads[i].high);
  }
  return series;
}

std::vector<double> Levels(int count) {
  std::vector<double> x;
  for (int level = 0; level < count; ++level) x.push_back(level);
  return x;
}

std::string SummaryTable(const BalanceStats& stats) {
  std::string html =
      "<table class=\"summary\"><tr><th>bot</th><th>runs</th><th>levels</th><th>wins</th>"
      "<th>losses</th><th>deaths</th><th>interstitials per level</th>"
      "<th>rewarded videos shown per level</th><th>watched per level</th></tr>\n";
  for (const std::string& bot : stats.bots) {
    const auto found = stats.totals.find(bot);
    const BotTotals totals = found != stats.totals.end() ? found->second : BotTotals{};
    // The divisor falls back to 1 for a bot that played nothing, so nothing is divided by 0, while
    // the levels column still prints the real count. Being a double it also keeps the fractions:
    // 30 interstitials over 120 levels print as 0.25.
    const double levels = totals.levels > 0 ? totals.levels : 1;
    html += fmt::format(
        "<tr><td>{}</td><td class=\"runs\">{}</td><td class=\"levels\">{}</td>"
        "<td class=\"wins\">{}</td><td class=\"losses\">{}</td><td class=\"deaths\">{}</td>"
        "<td>{:.2f}</td><td>{:.2f}</td><td>{:.2f}</td></tr>\n",
        EscapeXml(bot), totals.runs, totals.levels, totals.wins, totals.losses, totals.deaths,
        totals.interstitials / levels, totals.rewardedShown / levels,
        totals.rewardedWatched / levels);
  }
  return html + "</table>\n";
}

std::string WinRatePlot(const BalanceStats& stats) {
  SvgPlot plot("Win rate per block of 10 levels (median, band: range over seeds)", "level played",
               "win rate");
  // A run of one level would give a range from 0 to 0; the maximum keeps it at least 1 wide. The
  // other plots do the same.
  plot.SetXRange(0.0, std::max(1, stats.levelsPerRun - 1));
  plot.SetYRange(0.0, 1.0);
  const auto x = BlockMiddles(stats.blocks());
  for (std::size_t i = 0; i < stats.bots.size(); ++i)
    plot.Add(SpreadSeries(stats.bots[i], stats.winRateByBlock.at(stats.bots[i]), x,
                          static_cast<int>(i)));
  return plot.Render();
}

std::string RaceTimePlot(const BalanceStats& stats) {
  SvgPlot plot("Race time per level (median, band: range over seeds)", "level played",
               "race time (s)");
  plot.SetXRange(0.0, std::max(1, stats.levelsPerRun - 1));
  const auto x = Levels(stats.levelsPerRun);
  for (std::size_t i = 0; i < stats.bots.size(); ++i)
    plot.Add(SpreadSeries(stats.bots[i], stats.raceTimeByLevel.at(stats.bots[i]), x,
                          static_cast<int>(i)));
  return plot.Render();
}

// Draws two lines per bot in the bot's colour, the money held solid and the cheapest upgrade
// dashed. Clearing low and high drops the bands and leaves the medians.
std::string MoneyPlot(const BalanceStats& stats) {
  SvgPlot plot("Money held against the cheapest upgrade (medians over seeds)", "level played",
               "money");
  plot.SetXRange(0.0, std::max(1, stats.levelsPerRun - 1));
  const auto x = Levels(stats.levelsPerRun);
  for (std::size_t i = 0; i < stats.bots.size(); ++i) {
    const std::string& bot = stats.bots[i];
    PlotSeries held =
        SpreadSeries(bot + ": money held", stats.moneyByLevel.at(bot), x, static_cast<int>(i));
    held.low.clear();
    held.high.clear();
    plot.Add(std::move(held));
    PlotSeries price = SpreadSeries(bot + ": cheapest upgrade",
                                    stats.cheapestUpgradeByLevel.at(bot), x, static_cast<int>(i));
    price.low.clear();
    price.high.clear();
    price.dashed = true;
    plot.Add(std::move(price));
  }
  return plot.Render();
}

std::string UnlockPlot(const BalanceStats& stats) {
  SvgPlot plot("Unlock timeline (one point per run)", "levels played when the hero unlocks", "");
  plot.SetXRange(0.0, std::max(1, stats.levelsPerRun - 1));
  plot.SetYCategories(stats.heroesInUnlockOrder);
  // One series per bot, picked out of each hero's unlocks by name. A hero's y is its index in
  // heroesInUnlockOrder, the same list that names the rows; with three bots the nudge is -0.15, 0
  // and 0.15, so row 4 gets points at 3.85, 4 and 4.15.
  for (std::size_t b = 0; b < stats.bots.size(); ++b) {
    PlotSeries points;
    points.name = stats.bots[b];
    points.kind = PlotSeries::Kind::Points;
    points.colour = static_cast<int>(b);
    for (std::size_t h = 0; h < stats.heroesInUnlockOrder.size(); ++h) {
      for (const auto& unlock : stats.unlocks.at(stats.heroesInUnlockOrder[h])) {
        if (unlock.bot != stats.bots[b]) continue;
        points.x.push_back(unlock.level);
        // Runs of several bots share a row; nudge each bot a little so all stay visible.
        points.y.push_back(static_cast<double>(h) + 0.15 * (static_cast<double>(b) - 1.0));
      }
    }
    plot.Add(std::move(points));
  }
  // The height grows by 22 for each hero, so the plot gets taller with the roster: ten heroes give
  // 60 + 22 * 12 = 324.
  return plot.Render(860, 60 + 22 * static_cast<int>(stats.heroesInUnlockOrder.size() + 2));
}

// The means are plotted as given, without SpreadSeries, so each list needs one value per block to
// match x. The initialisers go by position: the two empty lists leave out the band and the flag
// sets the dashes, so reordering the fields of PlotSeries would break them.
std::string AdvertPlot(const BalanceStats& stats) {
  SvgPlot plot("Adverts per 10 levels (mean over seeds)", "level played", "adverts per 10 levels");
  plot.SetXRange(0.0, std::max(1, stats.levelsPerRun - 1));
  const auto x = BlockMiddles(stats.blocks());
  for (std::size_t i = 0; i < stats.bots.size(); ++i) {
    const std::string& bot = stats.bots[i];
    const int colour = static_cast<int>(i);
    plot.Add({bot + ": interstitials",
              PlotSeries::Kind::Line,
              x,
              stats.interstitialsByBlock.at(bot),
              {},
              {},
              false,
              colour});
    plot.Add({bot + ": rewarded offers shown",
              PlotSeries::Kind::Line,
              x,
              stats.rewardedShownByBlock.at(bot),
              {},
              {},
              true,
              colour});
    plot.Add({bot + ": rewarded videos watched",
              PlotSeries::Kind::Points,
              x,
              stats.rewardedWatchedByBlock.at(bot),
              {},
              {},
              false,
              colour});
  }
  return plot.Render();
}

// Bars keep the order of the shares, and names without losses are dropped. A level counts for each
// template it holds, so the shares need not add up to 1. The note reads like "(3 of 12 levels
// lost)".
std::string LossBars(const std::string& title, const std::vector<LossShare>& shares) {
  std::vector<Bar> bars;
  for (const LossShare& share : shares) {
    if (share.losses == 0) continue;
    bars.push_back({share.name, share.share,
                    fmt::format("({} of {} levels lost)", share.losses, share.levels)});
  }
  return RenderShareBars(title, "share of all losses (a level counts for every template it holds)",
                         bars);
}

// Where each bot loses. A bot that never won loses alike everywhere and is left out.
std::string LossFigures(const BalanceStats& stats) {
  std::string html;
  for (const std::string& bot : stats.bots) {
    const auto totals = stats.totals.find(bot);
    if (totals == stats.totals.end() || totals->second.wins == 0) {
      html += fmt::format(
          "<p class=\"losses\">The {} bot won no level: where it loses says "
          "nothing.</p>\n",
          EscapeXml(bot));
      continue;
    }
    // The bot has won at least one level here, so both loss maps must have an entry for it; bots
    // skipped above need none.
    html += "<figure>\n" +
            LossBars(fmt::format("Where the {} bot loses: segment templates", bot),
                     stats.lossesBySegment.at(bot)) +
            "</figure>\n<figure>\n" +
            LossBars(fmt::format("Where the {} bot loses: custom first tracks", bot),
                     stats.lossesByCustomTrack.at(bot)) +
            "</figure>\n";
  }
  return html;
}

}  // namespace

std::string RenderBalanceReport(const BalanceStats& stats, const ReportHeading& heading) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<title>RizuvIzer balance report</title>\n<style>"
      "body{font-family:sans-serif;margin:24px;color:#222}"
      "table{border-collapse:collapse;margin:12px 0}td,th{border:1px solid #bbb;padding:4px 8px;"
      "text-align:right}th{background:#eee}td:first-child{text-align:left}"
      "figure{margin:18px 0}</style></head><body>\n<h1>Balance report</h1>\n";
  // Only the first and last seed are printed, so seeds 1, 2 and 3 read "1-3", a single seed 5
  // reads "5-5" and gaps do not show. Names and paths are escaped because they land in HTML.
  html += fmt::format(
      "<p class=\"heading\">{} levels per run, seeds {}, bots {}, {} collects; content: {}. "
      "{:.1f} s with {} runs at once.</p>\n",
      stats.levelsPerRun,
      stats.seeds.empty() ? std::string("none")
                          : fmt::format("{}-{}", stats.seeds.front(), stats.seeds.back()),
      EscapeXml(fmt::format("{}", fmt::join(stats.bots, ", "))), EscapeXml(heading.collect),
      EscapeXml(heading.contentDir), heading.seconds, heading.processes);
  html += SummaryTable(stats);
  if (stats.lastUnlockLevel.samples > 0) {
    html += fmt::format(
        "<p class=\"last-unlock\">The last hero unlocks at level {:.0f} (median over {} runs; "
        "range {:.0f} to {:.0f}).</p>\n",
        stats.lastUnlockLevel.median, stats.lastUnlockLevel.samples, stats.lastUnlockLevel.low,
        stats.lastUnlockLevel.high);
  } else {
    html += "<p class=\"last-unlock\">No hero unlocked in these runs.</p>\n";
  }
  // All five plots are rendered before the loop starts, and the order of this list is their order
  // on the page.
  for (const std::string& figure : {WinRatePlot(stats), RaceTimePlot(stats), MoneyPlot(stats),
                                    UnlockPlot(stats), AdvertPlot(stats)})
    html += "<figure>\n" + figure + "</figure>\n";
  html += LossFigures(stats);
  return html + "</body></html>\n";
}

}  // namespace app::balance
