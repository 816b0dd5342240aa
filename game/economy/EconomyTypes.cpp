/*
 * Describes the upgrade components to the type registry by pairing text names with enumerators and
 * member pointers. The RVBehaviour values go in first, then Upgrade and UpgradeManager with their
 * fields.
 */
#include "game/economy/EconomyTypes.h"

#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterEconomyTypes(rv::TypeRegistry& registry) {
  registry.Enum<Upgrade::RVBehaviour>(
      "RVBehaviour", {{"NO_RV", Upgrade::RVBehaviour::NO_RV},
                      {"RV_EVERY_X_LEVELS", Upgrade::RVBehaviour::RV_EVERY_X_LEVELS},
                      {"RV_WHEN_UNAFFORDABLE", Upgrade::RVBehaviour::RV_WHEN_UNAFFORDABLE}});
  // The texts are separate from the C++ names: renaming a member leaves its text as it was, while
  // changing a text changes the name the field is registered under. A new member needs its own
  // Field line to be registered here.
  registry.Component<Upgrade>("Upgrade")
      .Field("uiElement", &Upgrade::uiElement)
      .Field("id", &Upgrade::id)
      .Field("displayName", &Upgrade::displayName)
      .Field("color", &Upgrade::color)
      .Field("affectPrefix", &Upgrade::affectPrefix)
      .Field("affectSuffix", &Upgrade::affectSuffix)
      .Field("baseAffect", &Upgrade::baseAffect)
      .Field("affectMultiplier", &Upgrade::affectMultiplier)
      .Field("maxLevel", &Upgrade::maxLevel)
      .Field("baseCost", &Upgrade::baseCost)
      .Field("baseExpo", &Upgrade::baseExpo)
      .Field("linearIncrease", &Upgrade::linearIncrease)
      .Field("rvBehaviour", &Upgrade::rvBehaviour)
      .Field("rvMinLevel", &Upgrade::rvMinLevel)
      .Field("rvFrequency", &Upgrade::rvFrequency)
      .Field("levelBoost", &Upgrade::levelBoost);
  registry.Component<UpgradeManager>("UpgradeManager")
      .Field("upgrades", &UpgradeManager::upgrades)
      .Field("showUpgradeMinimumLevel", &UpgradeManager::showUpgradeMinimumLevel);
}

}  // namespace game
