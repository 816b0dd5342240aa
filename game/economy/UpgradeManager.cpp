/*
 * Gives static access to the scene's upgrades through the instance set in Awake. Refresh and Get
 * both walk the upgrades list and skip references that no longer resolve, so destroyed upgrades
 * may stay in it.
 */
#include "game/economy/UpgradeManager.h"

#include "platform/engine/GameObject.h"

namespace game {

WorldInstance<UpgradeManager> UpgradeManager::instance;

void UpgradeManager::Awake() { instance = this; }

void UpgradeManager::Refresh() {
  UpgradeManager* manager = instance.get();
  if (manager == nullptr) return;
  // Copied: a widget's refresh may change the list.
  const std::vector<rv::Ref<Upgrade>> current = manager->upgrades;
  for (const rv::Ref<Upgrade>& upgrade : current) {
    if (Upgrade* live = upgrade.get()) live->Refresh();
  }
}

Upgrade* UpgradeManager::Get(HeroType id) {
  UpgradeManager* manager = instance.get();
  if (manager == nullptr) return nullptr;
  for (const rv::Ref<Upgrade>& upgrade : manager->upgrades) {
    // List order decides when two upgrades share a type: the first live one wins.
    if (Upgrade* live = upgrade.get(); live != nullptr && live->id == id) return live;
  }
  return nullptr;
}

void UpgradeManager::AutoFill() {
  // Cleared first so that a repeated call does not list an upgrade twice.
  upgrades.clear();
  for (Upgrade* upgrade : gameObject().GetComponentsInChildren<Upgrade>(true)) {
    upgrades.emplace_back(upgrade);
  }
}

}  // namespace game
