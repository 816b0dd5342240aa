#pragma once

#include <vector>

#include "game/core/WorldInstance.h"
#include "game/economy/Upgrade.h"
#include "game/heroes/HeroType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// Owns the scene's upgrades (one per hero, on objects below this one) and tells the main screen
// from which level on the upgrade panel is shown. One per scene; the last one created is
// `instance`. Main thread only.
class UpgradeManager final : public rv::Component {
 public:
  static WorldInstance<UpgradeManager> instance;

  // Scene data.
  std::vector<rv::Ref<Upgrade>> upgrades;
  // The panel is shown once the level counter is at least this minus one.
  int showUpgradeMinimumLevel = 0;

  // Creation: becomes `instance`.
  void Awake() override;

  // Refresh on every upgrade of the instance; nothing without one.
  static void Refresh();
  // The instance's first upgrade for that hero type, or null.
  static Upgrade* Get(HeroType id);

  // Refills `upgrades` with the Upgrade components below this object, inactive ones included,
  // in pre-order (a scene-authoring aid).
  void AutoFill();
};

}  // namespace game
