#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sdk {

// The game's advert placements. The placement text given to the facade is the enumerator's
// name followed by the caller's suffix (the hero type name for upgrades).
enum class AdVariant : std::int32_t {
  RV_NEW_UNLOCK = 0,     // rewarded: the new-unlock screen's claim button
  RV_COLLECTX3 = 1,      // rewarded: the completion screen's triple collect
  I_COLLECT = 2,         // interstitial: the completion screen's plain collect
  RV_MENU_UPGRADE_ = 3,  // rewarded: an upgrade widget's free level
};

std::string_view AdVariantName(AdVariant variant);
std::string PlacementName(AdVariant variant, std::string_view suffix);

}  // namespace sdk
