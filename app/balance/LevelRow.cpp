/*
 * Converts between the race runner's JSON level lines and typed rows. RunRecord puts the run's
 * identity in front of a line's fields, and ParseLevelRow reads such a record back, keeping
 * defaults for absent fields and reporting wrong types as an error.
 */
#include "app/balance/LevelRow.h"

namespace app::balance {
namespace {

// An absent or null key leaves the field's current value, which the caller may have set as a
// fallback. A value of the wrong type throws, and ParseLevelRow catches it.
template <class T>
void ReadField(const nlohmann::json& object, const char* key, T& field) {
  const auto found = object.find(key);
  if (found != object.end() && !found->is_null()) field = found->get<T>();
}

}  // namespace

std::optional<LevelRow> ParseLevelRow(const std::string& line, std::string& error) {
  const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  // Leaves `error` untouched, which is how a caller tells a summary line from a broken one.
  if (!object.contains("level")) return std::nullopt;
  try {
    LevelRow row;
    ReadField(object, "seed", row.seed);
    ReadField(object, "bot", row.bot);
    ReadField(object, "level", row.level);
    // Set before levelIndex is read, as the fallback: level 7 alone gives index 7, while a
    // levelIndex of 12 replaces it.
    row.index = row.level;
    ReadField(object, "levelIndex", row.index);
    ReadField(object, "heroes", row.heroes);
    ReadField(object, "segments", row.segments);
    ReadField(object, "outcome", row.outcome);
    ReadField(object, "raceTime", row.raceTime);
    ReadField(object, "money", row.money);
    if (object.contains("cheapestUpgrade") && object["cheapestUpgrade"].is_number())
      row.cheapestUpgrade = object["cheapestUpgrade"].get<double>();
    ReadField(object, "unlocked", row.unlocked);
    ReadField(object, "customTrack", row.customTrack);
    ReadField(object, "interstitials", row.interstitials);
    ReadField(object, "rewardedShown", row.rewardedShown);
    ReadField(object, "rewardedWatched", row.rewardedWatched);
    return row;
  } catch (const nlohmann::json::exception& failure) {
    error = failure.what();
    return std::nullopt;
  }
}

nlohmann::ordered_json RunRecord(int seed, const std::string& bot, int index,
                                 const nlohmann::ordered_json& levelLine) {
  nlohmann::ordered_json record = {{"seed", seed}, {"bot", bot}, {"levelIndex", index}};
  // The ordered type keeps insertion order. A line field with one of the three names above would
  // replace its value but keep its place.
  for (const auto& [key, value] : levelLine.items()) record[key] = value;
  return record;
}

}  // namespace app::balance
