#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace app {

// Where a screenshot is taken, in the order a player meets them: the menu; a race under way
// (begun with the start button); the player's racer waiting at an obstacle without its power, the
// teaching bubble up; the race stopped by the onboarding of a hero; the fail screen after a lost
// race; the finish of a won race, the winner celebrated (0.6 s after the finish line, before the
// completion screen comes in); the completion screen after a won one; the new-unlock screen after
// a win that unlocked a hero; the privacy popup of a first start; a full-screen interstitial and a
// rewarded video; a race with the banner advert up; and a mini-game under way.
enum class ShotStage {
  Menu,
  Race,
  Waiting,
  Onboarding,
  Fail,
  Win,
  Complete,
  NewUnlock,
  Consent,
  Interstitial,
  Rewarded,
  Banner,
  Minigame
};

// Every stage, in that order.
std::span<const ShotStage> AllShotStages();
// "menu", "race", "waiting", "onboarding", "fail", "win", "complete", "new-unlock", "consent",
// "interstitial", "rewarded", "banner", "minigame".
std::string_view ShotStageName(ShotStage stage);
std::optional<ShotStage> ShotStageNamed(std::string_view name);
// "menu|race|…|minigame".
std::string_view ShotStageChoices();

}  // namespace app
