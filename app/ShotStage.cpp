/*
 * Turns screenshot stages into their names and names back into stages, and lists the stages in
 * order. Both lookups scan one constexpr table, and the order list is built from that same table
 * at compile time, so the three cannot disagree.
 */
#include "app/ShotStage.h"

#include <array>
#include <utility>

namespace app {
namespace {

constexpr std::array<std::pair<ShotStage, std::string_view>, 13> kStages{{
    {ShotStage::Menu, "menu"},
    {ShotStage::Race, "race"},
    {ShotStage::Waiting, "waiting"},
    {ShotStage::Onboarding, "onboarding"},
    {ShotStage::Fail, "fail"},
    {ShotStage::Win, "win"},
    {ShotStage::Complete, "complete"},
    {ShotStage::NewUnlock, "new-unlock"},
    {ShotStage::Consent, "consent"},
    {ShotStage::Interstitial, "interstitial"},
    {ShotStage::Rewarded, "rewarded"},
    {ShotStage::Banner, "banner"},
    {ShotStage::Minigame, "minigame"},
}};

constexpr std::array<ShotStage, kStages.size()> kOrder = [] {
  std::array<ShotStage, kStages.size()> order{};
  for (std::size_t i = 0; i < kStages.size(); ++i) order[i] = kStages[i].first;
  return order;
}();

}  // namespace

std::span<const ShotStage> AllShotStages() { return kOrder; }

std::string_view ShotStageName(ShotStage stage) {
  for (const auto& [value, name] : kStages)
    if (value == stage) return name;
  // Only a value without a row in kStages gets here.
  return "";
}

std::optional<ShotStage> ShotStageNamed(std::string_view name) {
  for (const auto& [value, known] : kStages)
    if (known == name) return value;
  return std::nullopt;
}

// Written out by hand rather than joined from kStages, so a new stage has to be added in both
// places.
std::string_view ShotStageChoices() {
  return "menu|race|waiting|onboarding|fail|win|complete|new-unlock|consent|interstitial|"
         "rewarded|banner|"
         "minigame";
}

}  // namespace app
