/*
 * Turns the race runner's results into single lines, for one level or for the whole run, each as
 * text to read or as a JSON object to parse. The functions only read the record they are given and
 * add no trailing newline. A level's text line is the shorter form: money, unlocks and advert
 * counts appear only in its JSON.
 */
#include "app/LevelRecord.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace app {
namespace {

// The comma goes in only once something has been joined, so {"A", "B"} gives "A,B" and an empty
// list gives an empty string.
std::string Join(const std::vector<std::string>& items) {
  std::string joined;
  for (const std::string& item : items) joined += (joined.empty() ? "" : ",") + item;
  return joined;
}

}  // namespace

std::string FormatLevelLine(const LevelRecord& record) {
  // The widths are minimums: 12.5 prints as " 12.50", while a longer value is kept whole and
  // pushes the rest of the line right.
  return fmt::format("level {:<4} {:<12} {:6.2f} s  heroes {}  segments {}", record.level,
                     record.outcome, record.raceTime, Join(record.heroes), Join(record.segments));
}

std::string FormatLevelJson(const LevelRecord& record) {
  // ordered_json keeps the keys in insertion order; the plain json type would sort them by name.
  nlohmann::ordered_json line = {{"level", record.level},       {"heroes", record.heroes},
                                 {"segments", record.segments}, {"outcome", record.outcome},
                                 {"raceTime", record.raceTime}, {"money", record.money}};
  // Without a price the key stays, with the value null.
  line["cheapestUpgrade"] =
      record.cheapestUpgrade ? nlohmann::ordered_json(*record.cheapestUpgrade) : nullptr;
  line["unlocked"] = record.unlocked;
  line["customTrack"] = record.customTrack;
  line["interstitials"] = record.interstitials;
  line["rewardedShown"] = record.rewardedShown;
  line["rewardedWatched"] = record.rewardedWatched;
  return line.dump();
}

std::string FormatSummaryLine(const RaceSummary& summary) {
  std::string line = fmt::format(
      "{} levels: {} wins, {} losses, {} deaths, mean race time {:.2f} s, {:.0f} frames per second",
      summary.levels, summary.wins, summary.losses, summary.deaths, summary.meanRaceTime,
      summary.framesPerSecond);
  if (summary.timeouts > 0) line += fmt::format(", {} timed out", summary.timeouts);
  line += fmt::format(
      "; money earned {:.0f}, {} upgrades bought; adverts: {} interstitials, {} rewarded ({} "
      "watched), {} banners",
      summary.money, summary.upgradesBought, summary.interstitialsShown, summary.rewardedShown,
      summary.rewardedWatched, summary.bannersShown);
  line += fmt::format("; unlocked: {}",
                      summary.unlocked.empty() ? std::string("none") : Join(summary.unlocked));
  return line;
}

std::string FormatSummaryJson(const RaceSummary& summary) {
  nlohmann::ordered_json line = {{"levels", summary.levels},
                                 {"wins", summary.wins},
                                 {"losses", summary.losses},
                                 {"deaths", summary.deaths},
                                 {"meanRaceTime", summary.meanRaceTime},
                                 {"framesPerSecond", summary.framesPerSecond}};
  // Left out when zero, so a parser must read a missing key as no timeouts.
  if (summary.timeouts > 0) line["timeouts"] = summary.timeouts;
  line["money"] = summary.money;
  line["upgradesBought"] = summary.upgradesBought;
  line["interstitialsShown"] = summary.interstitialsShown;
  line["rewardedShown"] = summary.rewardedShown;
  line["rewardedWatched"] = summary.rewardedWatched;
  line["bannersShown"] = summary.bannersShown;
  line["unlocked"] = summary.unlocked;
  return line.dump();
}

}  // namespace app
