/*
 * Builds the panel's widgets in one pass when the component awakes. AddWidget copies the template
 * and binds the copy to its upgrade; Awake then initialises those upgrades whose own first frame
 * has already passed. A copy without a UIUpgrade ends the pass, since the next copy of the same
 * template would fail in the same way.
 */
#include "game/screens/UIUpgradePanel.h"

#include "game/economy/UpgradeManager.h"
#include "game/heroes/RizuvIzerManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace game {

void UIUpgradePanel::Awake() {
  const UpgradeManager* manager = UpgradeManager::instance.get();
  if (manager == nullptr || !widgetTemplate) return;
  // Copied: initialising a widget may run game code that changes the list.
  const std::vector<rv::Ref<Upgrade>> upgrades = manager->upgrades;
  for (const rv::Ref<Upgrade>& entry : upgrades) {
    Upgrade* upgrade = entry.get();
    // An upgrade that already has a widget keeps it, so no second one is bound over it.
    if (upgrade == nullptr || upgrade->uiElement) continue;
    if (AddWidget(*upgrade) == nullptr) return;
    if (!upgrade->started()) continue;
    RizuvIzerManager* roster = RizuvIzerManager::instance.get();
    // Without a roster or a matching hero the widget stays in place but is not initialised here.
    if (const Hero* hero = roster != nullptr ? roster->FindHero(upgrade->id) : nullptr) {
      upgrade->InitialiseUpgrade(*hero);
    }
  }
}

UIUpgrade* UIUpgradePanel::AddWidget(Upgrade& upgrade) {
  rv::GameObject& object = rv::Instantiate(world(), *widgetTemplate, &transform(), false);
  auto* widget = object.GetComponent<UIUpgrade>();
  if (widget == nullptr) {
    rv::Console::Error("Upgrade panel: the widget template '" + widgetTemplate->path() +
                           "' has no UIUpgrade on its root; no upgrade widgets are shown",
                       &gameObject());
    world().Destroy(object);
    return nullptr;
  }
  object.SetName(object.name() + "." + HeroTypeName(upgrade.id));
  upgrade.uiElement = widget;
  widgets.emplace_back(widget);
  return widget;
}

}  // namespace game
