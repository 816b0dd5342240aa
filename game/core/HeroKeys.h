#pragma once

#include <string_view>

namespace game::HeroKeys {

// Player-preference keys of a hero's progress (integers), each followed by the hero type name.
// "unlock." + type: won levels counted towards the unlock (currentPlays).
inline constexpr std::string_view kUnlockPrefix = "unlock.";
// "completed.level." + type: the hero's custom track was played (1 true, anything else false).
inline constexpr std::string_view kCompletedLevelPrefix = "completed.level.";
// "completed.onboarding." + type: the hero's onboarding was finished (1 true, else false).
inline constexpr std::string_view kCompletedOnboardingPrefix = "completed.onboarding.";

}  // namespace game::HeroKeys
