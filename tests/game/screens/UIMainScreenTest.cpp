/*
 * Exercises the main menu screen on a hand-built hierarchy: the level rule for its upgrades panel,
 * the pinning of its scroll position, and the way from a press on start to a running race. A test
 * first adds the manager and saved level it needs, then builds the screen and shows it by
 * EnterReset or Show. Animations advance through Seconds, while single ticks check what one frame
 * does.
 */
#include <string>

#include "game/core/FlowKeys.h"
#include "game/economy/UpgradeManager.h"
#include "game/screens/UIMainScreen.h"
#include "platform/engine/RectTransform.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game::test {
namespace {

// A main screen with an upgrades panel holding a scrolled content rectangle and a start button.
class UIMainScreenTest : public ScreenFixture {
 protected:
  // Content starts at x = -250 so that pinning it to 0 is visible, and at y = 40 to show that the
  // vertical position survives.
  UIMainScreen& MainScreen() {
    return CreateScreen<UIMainScreen>("Main", true, true, [this](UIMainScreen& screen) {
      rv::GameObject& panel = *screen.panel;
      rv::GameObject& upgrades = w->CreateGameObject("Upgrades", &panel.transform());
      content =
          &w->CreateGameObject("Content", &upgrades.transform()).AddComponent<rv::RectTransform>();
      content->SetAnchoredPosition({-250.0f, 40.0f});
      screen.upgradesPanel = upgrades;
      screen.upgradesContent = content;
      // Taken by position: the child at index 0 has to carry the UiButton, so nothing may be
      // inserted ahead of it.
      screen.startButton = panel.transform().GetChild(0)->gameObject().GetComponent<rv::UiButton>();
      screen.startButton->gameObject().SetActive(true);
    });
  }
  void Upgrades(int showUpgradeMinimumLevel) {
    w->CreateGameObject("Upgrades").AddComponent<UpgradeManager>().showUpgradeMinimumLevel =
        showUpgradeMinimumLevel;
  }
  void SetLevel(int level) { w->prefs().SetInt(FlowKeys::kLevel, level); }

  // Null until MainScreen runs; the object belongs to the world.
  rv::RectTransform* content = nullptr;
};

struct PanelCase {
  int level;
  bool withManager;
  bool panelShown;
};

class UpgradePanelRule : public UIMainScreenTest,
                         public ::testing::WithParamInterface<PanelCase> {};

// With a minimum of 3 the panel shows once level + 1 reaches it: level 1 gives 2 and hides it,
// level 2 gives 3 and shows it. Without a manager it stays hidden even at level 7.
TEST_P(UpgradePanelRule, PanelShowsFromOneLevelBeforeTheMinimum) {
  const PanelCase& row = GetParam();
  if (row.withManager) Upgrades(3);
  SetLevel(row.level);
  UIMainScreen& screen = MainScreen();
  GameEvents::EnterReset();
  EXPECT_TRUE(screen.isVisible());
  EXPECT_EQ(screen.upgradesPanel->activeSelf(), row.panelShown);
}

INSTANTIATE_TEST_SUITE_P(Levels, UpgradePanelRule,
                         ::testing::Values(PanelCase{0, true, false}, PanelCase{1, true, false},
                                           PanelCase{2, true, true}, PanelCase{7, true, true},
                                           PanelCase{7, false, false}));

TEST_F(UIMainScreenTest, ScrollIsHeldAtItsStartUntilTheShowAnimationEnds) {
  Upgrades(0);
  UIMainScreen& screen = MainScreen();
  screen.Show();
  EXPECT_EQ(content->anchoredPosition(), glm::vec2(0.0f, 40.0f)) << "pinned at once, y kept";

  content->SetAnchoredPosition(
      {-300.0f, content->anchoredPosition().y});  // the player drags during the show animation
  w.Tick();
  EXPECT_EQ(content->anchoredPosition().x, 0.0f);

  // The extra 0.02 s carries the clock just past the end of the animation.
  Seconds(kShowLength + 0.02);
  EXPECT_FALSE(screen.shouldPinScrollToStartPosition);
  content->SetAnchoredPosition({-300.0f, content->anchoredPosition().y});
  w.Tick();
  EXPECT_EQ(content->anchoredPosition().x, -300.0f) << "free once the screen is shown";
}

TEST_F(UIMainScreenTest, StartBeginsTheRaceOnceWhenTheHideAnimationEnds) {
  UIMainScreen& screen = MainScreen();
  GameEvents::EnterReset();
  Seconds(kShowLength + 0.02);
  int begins = 0;
  auto counting = GameEvents::onLevelBegin.Subscribe([&] { ++begins; });

  EXPECT_TRUE(screen.startButton->OnPointerClick());
  EXPECT_FALSE(screen.startButton->OnPointerClick()) << "the first press disabled the buttons";
  EXPECT_EQ(screen.phase(), UIBaseScreen::Phase::Hiding);
  // Stops 0.06 s before the hide animation ends; the 0.1 s that follows crosses the end by 0.04 s.
  Seconds(kHideLength - 0.06);
  EXPECT_EQ(GameEvents::gameState, GameState::MENU) << "still hiding";
  Seconds(0.1);
  EXPECT_EQ(GameEvents::gameState, GameState::PLAYING);
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(begins, 1);

  GameEvents::EnterLevelComplete(LevelCompleteState::AI_WINS);
  GameEvents::EnterReset();
  EXPECT_TRUE(screen.isVisible()) << "every reset shows the menu";
  EXPECT_TRUE(screen.startButton->interactable());
}

}  // namespace
}  // namespace game::test
