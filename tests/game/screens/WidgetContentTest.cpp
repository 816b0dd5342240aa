/*
 * Plays the shipped menu and wallet templates together with real upgrades, from building the scene
 * to a purchase by tap. The fixture locks one hero, fills the upgrade manager and instantiates a
 * canvas that loads both screens; a reset then shows the menu, and a tap on a card must lower the
 * wallet and raise the level on screen. The bool parameter decides whether the upgrades get a
 * frame before the menu appears, as both orders must give the same panel.
 */
#include <memory>
#include <string>

#include "game/core/FlowKeys.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "game/screens/UIMainScreen.h"
#include "game/screens/UIMoneyDisplay.h"
#include "game/screens/UIUpgradePanel.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "tests/game/screens/WidgetFixture.h"

namespace game::test {
namespace {

// The shipped main screen and wallet displays over a scene's upgrades: FLASH and THOR unlocked,
// AQUAMAN locked. Played with taps the way a finger reaches the buttons.
class WidgetContentTest : public WidgetFixture, public ::testing::WithParamInterface<bool> {
 protected:
  WidgetContentTest() : fake(rv::Input::Of(*w).SetSource(std::make_unique<rv::FakeInputSource>())) {
    // Against the canvas reference of 1080 x 1920 this is a scale of 2/3 on both axes, so taps
    // have to use screen positions and not layout coordinates.
    fake.SetScreenSize(720, 1280);
    roster->heroes[static_cast<int>(HeroType::AQUAMAN)].requiredPlaysToUnlock = 2;
    roster->SetEnabled(false);  // its level choice needs the full roster
    rv::GameObject& managerObject = w->CreateGameObject("Upgrades");
    // Held inactive until the three upgrades are its children and AutoFill has run, so that it
    // starts with a complete list.
    managerObject.SetActive(false);
    auto& manager = managerObject.AddComponent<UpgradeManager>();
    for (HeroType id : {HeroType::FLASH, HeroType::AQUAMAN, HeroType::THOR}) {
      rv::GameObject& object = w->CreateGameObject(HeroTypeName(id), &managerObject.transform());
      auto& upgrade = object.AddComponent<Upgrade>();
      upgrade.id = id;
      upgrade.displayName = HeroTypeName(id);
    }
    manager.AutoFill();
    managerObject.SetActive(true);
    // High enough for the main screen to show its upgrades panel.
    w->prefs().SetInt(FlowKeys::kLevel, 5);

    auto scene = library.Parse(R"({"object": {"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920]}},
        {"type": "UIScreenSet", "fields": {"screens": ["templates/screens/main.json",
            "templates/screens/wallet.json"]}}]}})",
                               "canvas.json");
    EXPECT_TRUE(scene.ok()) << scene.error;
    rv::Instantiate(*w, *scene.value);
  }

  void Tap(const rv::UiButton& button) {
    fake.Tap(button.gameObject().GetComponent<rv::RectTransform>()->ScreenCenter());
    w.Tick(0.02, 2);
  }

  // The input system owns the source; this reference is for scripting it.
  rv::FakeInputSource& fake;
};

TEST_P(WidgetContentTest, PanelShowsOneWidgetPerUnlockedHeroAndBuysByTap) {
  const bool panelBuiltLate = GetParam();
  money().Set(120);
  // Without this frame, the menu is shown before the upgrades have run at all.
  if (panelBuiltLate) w.Tick();  // the upgrades pass their first frame before the menu shows
  GameEvents::EnterReset();
  w.Tick();

  UIMainScreen& menu = *UIMainScreen::instance;
  ASSERT_TRUE(menu.upgradesPanel->activeInHierarchy());
  auto* panel = menu.upgradesContent->gameObject().GetComponent<UIUpgradePanel>();
  ASSERT_NE(panel, nullptr);
  // The locked hero gets a widget as well, merely inactive, so the indices follow the order of
  // creation: FLASH, AQUAMAN, THOR.
  ASSERT_EQ(panel->widgets.size(), 3u);
  UIUpgrade& flash = *panel->widgets[0];
  EXPECT_EQ(flash.upgrade.get(), UpgradeManager::Get(HeroType::FLASH));
  EXPECT_TRUE(flash.gameObject().activeSelf());
  EXPECT_FALSE(panel->widgets[1]->gameObject().activeSelf()) << "AQUAMAN is locked";
  EXPECT_TRUE(panel->widgets[2]->gameObject().activeSelf());
  EXPECT_EQ(flash.level->text, "Level 1");
  EXPECT_EQ(flash.price->text, "100");

  ASSERT_NE(w->Find("WalletScreen"), nullptr);
  const rv::UiText& walletMoney = *w->Find("WalletScreen")
                                       ->transform()
                                       .Find("Money/Amount")
                                       ->gameObject()
                                       .GetComponent<rv::UiText>();
  EXPECT_EQ(walletMoney.text, "120");

  Seconds(0.4);  // the show animation
  // The whole card is the button: a tap on the hero's icon, above the price, buys.
  fake.Tap(flash.icon->gameObject().GetComponent<rv::RectTransform>()->ScreenCenter());
  w.Tick(0.02, 2);
  EXPECT_EQ(UpgradeManager::Get(HeroType::FLASH)->level, 1);
  // 120 - 100 = 20.
  EXPECT_EQ(money().amount(), 20);
  EXPECT_EQ(flash.level->text, "Level 2");
  EXPECT_EQ(walletMoney.text, "20") << "the money display jumps down on spending";
  // Anything logged above Info fails the test, so a problem the templates report counts even when
  // the values on screen are right.
  for (const rv::ConsoleMessage& line : w.console.messages()) {
    if (line.channel != rv::LogChannel::Info) ADD_FAILURE() << line.text;
  }
}

INSTANTIATE_TEST_SUITE_P(PanelTiming, WidgetContentTest, ::testing::Bool());

}  // namespace
}  // namespace game::test
