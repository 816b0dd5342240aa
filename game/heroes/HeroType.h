#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The sixteen hero types. The member names are part of the heroes' preference keys.
enum class HeroType : std::int32_t {
  FLASH = 0,
  DAZU = 1,
  AQUAMAN = 2,
  SUPERMAN = 3,
  SPIDERMAN = 4,
  CAPTAINAMERICA = 5,
  THOR = 6,
  IRONMAN = 7,
  ANTMAN = 8,
  FROZONE = 9,
  CYCLOPS = 10,
  THING = 11,
  SHARKBOY = 12,
  CATWOMAN = 13,
  WASP = 14,
  WONDERWOMAN = 15,
};

inline constexpr int kHeroTypeCount = 16;

// The member's name ("FLASH"); the decimal value for a number outside the enumeration.
std::string HeroTypeName(HeroType type);
// The member with that exact name, if any.
std::optional<HeroType> HeroTypeFromName(std::string_view name);

}  // namespace game
