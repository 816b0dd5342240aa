#pragma once

#include <string_view>

namespace game::EconomyKeys {

// Player-preference keys of the economy.
// "money": the money wallet's amount (text, a whole number in the invariant general form).
inline constexpr std::string_view kMoney = "money";
// "gems": the gem wallet's amount (text, as "money").
inline constexpr std::string_view kGems = "gems";
// "upgrade." + hero type name: bought levels of that hero's upgrade (integer, missing reads 0).
inline constexpr std::string_view kUpgradePrefix = "upgrade.";

}  // namespace game::EconomyKeys
