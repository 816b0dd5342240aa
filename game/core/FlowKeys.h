#pragma once

#include <string_view>

namespace game::FlowKeys {

// Player-preference key of the level counter (integer; a missing key reads as level 0).
inline constexpr std::string_view kLevel = "Level";

}  // namespace game::FlowKeys
