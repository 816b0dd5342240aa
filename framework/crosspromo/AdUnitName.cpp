/*
 * Converts advert formats to and from their names through one shared table, so both directions
 * agree.
 */
#include "framework/crosspromo/AdUnitName.h"

#include <array>
#include <utility>

namespace Halvora::CrossPromo {
namespace {

constexpr std::array<std::pair<AdUnit, std::string_view>, 4> kNames{{
    {AdUnit::EmbeddedSquare, "EmbeddedSquare"},
    {AdUnit::Banner, "Banner"},
    {AdUnit::Interstitial, "Interstitial"},
    {AdUnit::Rewarded, "Rewarded"},
}};

}  // namespace

std::string AdUnitName(AdUnit adUnit) {
  for (const auto& [unit, name] : kNames) {
    if (unit == adUnit) return std::string(name);
  }
  // A value without a table row is written as its number, which AdUnitFromName does not read back.
  return std::to_string(static_cast<std::int32_t>(adUnit));
}

std::optional<AdUnit> AdUnitFromName(std::string_view name) {
  // The comparison is exact and case-sensitive: "banner" gives nullopt.
  for (const auto& [unit, known] : kNames) {
    if (known == name) return unit;
  }
  return std::nullopt;
}

}  // namespace Halvora::CrossPromo
