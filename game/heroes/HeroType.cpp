/*
 * Converts hero types to and from their names through one table indexed by the enum's number.
 */
#include "game/heroes/HeroType.h"

#include <array>

namespace game {
namespace {

// The order must match the HeroType values: entry 6 is THOR because THOR = 6.
constexpr std::array<std::string_view, kHeroTypeCount> kNames = {
    "FLASH",    "DAZU",     "AQUAMAN", "SUPERMAN",   "SPIDERMAN", "CAPTAINAMERICA",
    "THOR",     "IRONMAN",  "ANTMAN",  "FROZONE",    "CYCLOPS",   "THING",
    "SHARKBOY", "CATWOMAN", "WASP",    "WONDERWOMAN"};

}  // namespace

std::string HeroTypeName(HeroType type) {
  const auto index = static_cast<std::int32_t>(type);
  if (index >= 0 && index < kHeroTypeCount) {
    return std::string(kNames[static_cast<std::size_t>(index)]);
  }
  // A value of 20 becomes "20", which HeroTypeFromName does not turn back into a type.
  return std::to_string(index);
}

std::optional<HeroType> HeroTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<HeroType>(i);
  }
  return std::nullopt;
}

}  // namespace game
