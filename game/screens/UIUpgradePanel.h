#pragma once

#include <vector>

#include "game/screens/UIUpgrade.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"

namespace game {

// Fills the upgrades panel: at creation, one widget from `widgetTemplate` below this object for
// each upgrade of the UpgradeManager that has no widget yet, in the manager's order, each bound
// as that upgrade's uiElement. The upgrade initialises its widget on its first frame; an upgrade
// past its first frame (the panel is created late, when it is first shown) is initialised at
// once. Nothing without an UpgradeManager. Main thread only.
class UIUpgradePanel final : public rv::Component {
 public:
  // Scene data: a template whose root carries a UIUpgrade.
  rv::TemplateRef widgetTemplate;

  // The widgets built, in panel order.
  std::vector<rv::Ref<UIUpgrade>> widgets;

  void Awake() override;

 private:
  UIUpgrade* AddWidget(Upgrade& upgrade);
};

}  // namespace game
