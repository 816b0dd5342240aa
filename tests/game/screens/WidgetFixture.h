#pragma once

#include <functional>
#include <string>

#include "game/core/HapticUtil.h"
#include "game/economy/Currencies.h"
#include "game/economy/Upgrade.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/screens/UIUpgrade.h"
#include "sdk/adverts/AdManager.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/RecordingHaptics.h"
#include "tests/support/ScriptedAdvertFacade.h"

namespace game::test {

// Screens plus what the upgrade widgets reach: fresh wallets, the advert policy over a scripted
// facade (every video ready unless a test says otherwise), recorded haptics and a roster of nine
// unlocked heroes.
class WidgetFixture : public ScreenFixture {
 protected:
  WidgetFixture() {
    sdk::AdManager::SetFacade(&facade);
    previousHaptics_ = rv::InstallHaptics(&haptics);
    w->CreateGameObject("Adverts").AddComponent<sdk::AdManager>();
    rv::GameObject& rosterObject = w->CreateGameObject("Roster");
    rosterObject.SetActive(false);
    roster = &rosterObject.AddComponent<RizuvIzerManager>();
    roster->heroes.resize(9);
    for (int i = 0; i < 9; ++i) {
      Hero& hero = roster->heroes[static_cast<std::size_t>(i)];
      hero.type = static_cast<HeroType>(i);
      hero.requiredPlaysToUnlock = 0;
      hero.icon = "icons/" + HeroTypeName(hero.type) + ".png";
    }
    rosterObject.SetActive(true);
  }
  ~WidgetFixture() override {
    rv::InstallHaptics(previousHaptics_);
    sdk::AdManager::SetFacade(nullptr);
  }

  // The shipped widget template, built at the top of the scene.
  UIUpgrade& Widget() {
    rv::GameObject& object = rv::Instantiate(*w, *Load("templates/screens/upgrade_widget.json"));
    UIUpgrade* widget = object.GetComponent<UIUpgrade>();
    EXPECT_NE(widget, nullptr);
    return *widget;
  }

  // THOR's upgrade at `level`, shown by `widget`; `configure` sets its scene data. One frame
  // runs, in which the upgrade initialises its widget.
  Upgrade& Bind(UIUpgrade& widget, int level, const std::function<void(Upgrade&)>& configure = {}) {
    w->prefs().SetInt("upgrade.THOR", level);
    rv::GameObject& object = w->CreateGameObject("Upgrade.THOR");
    object.SetActive(false);
    auto& upgrade = object.AddComponent<Upgrade>();
    upgrade.id = HeroType::THOR;
    upgrade.displayName = "Thor";
    upgrade.color = {1.0f, 0.0f, 0.0f, 1.0f};
    upgrade.uiElement = widget;
    if (configure) configure(upgrade);
    object.SetActive(true);
    w.Tick();
    return upgrade;
  }

  static void Press(UIUpgrade& widget) { widget.buyButton->OnPointerClick(); }
  static std::string Price(const UIUpgrade& widget) { return widget.price->text; }
  static Money& money() { return Currencies::money(); }

  sdk::test::ScriptedAdvertFacade facade;
  rv::test::RecordingHaptics haptics;
  RizuvIzerManager* roster = nullptr;

 private:
  rv::IHaptics* previousHaptics_ = nullptr;
};

}  // namespace game::test
