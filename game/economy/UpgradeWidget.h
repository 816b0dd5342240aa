#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace game {

class Upgrade;

// What an Upgrade needs of the widget that shows it. The upgrade widget of the main screen
// derives from this, so the economy does not depend on the screens.
class UpgradeWidget : public rv::Component {
 public:
  // Binds the widget to the upgrade it shows; called when the upgrade's hero is unlocked, with
  // the widget's object already active. Keep the upgrade as an rv::Ref: either may be destroyed
  // first.
  virtual void Init(Upgrade& upgrade) = 0;
  // Shows the upgrade's current level, price and effect; called after every level change.
  virtual void Refresh() = 0;

 protected:
  explicit UpgradeWidget(std::uint32_t hooks = rv::kNoHooks) : rv::Component(hooks) {}
};

}  // namespace game
