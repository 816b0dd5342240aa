/*
 * Checks that the fail screen shows after either kind of lost race but not after a win, and that
 * its continue button returns to the menu while the screen is still hiding. Lose fires the level
 * events in game order, and the screen reacts to the last of them.
 */
#include "game/screens/UIFailScreen.h"
#include "game/screens/UIMainScreen.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game::test {
namespace {

class UIFailScreenTest : public ScreenFixture {
 protected:
  UIFailScreen& FailScreen() {
    return CreateScreen<UIFailScreen>("Fail", true, true, [](UIFailScreen& screen) {
      // The panel's first child serves as the continue button; it is activated here before being
      // wired in.
      rv::GameObject& button = screen.panel->transform().GetChild(0)->gameObject();
      button.SetActive(true);
      screen.continueButton = button.GetComponent<rv::UiButton>();
    });
  }
  void Lose(LevelCompleteState outcome) {
    GameEvents::EnterReset();
    GameEvents::EnterLevelBegin();
    GameEvents::EnterLevelComplete(outcome);
  }
};

TEST_F(UIFailScreenTest, ShowsOnlyAfterALostRace) {
  UIFailScreen& screen = FailScreen();
  for (auto [outcome, shows] : {std::pair{LevelCompleteState::AI_WINS, true},
                                std::pair{LevelCompleteState::PLAYER_DIED, true},
                                std::pair{LevelCompleteState::PLAYER_WINS, false}}) {
    // Clears what the previous outcome left on show, so the winning row cannot fail because of an
    // earlier loss.
    screen.HideInstant();
    Lose(outcome);
    EXPECT_EQ(screen.isVisible(), shows) << static_cast<int>(outcome);
  }
}

TEST_F(UIFailScreenTest, ContinueReturnsToTheMenuWhileItStillHides) {
  auto& menu = CreateScreen<UIMainScreen>("Main");
  UIFailScreen& screen = FailScreen();
  Lose(LevelCompleteState::AI_WINS);
  Seconds(0.5);
  // Forces the menu down, so that finding it Showing after the press can come from the press
  // alone.
  menu.HideInstant();

  ASSERT_TRUE(screen.continueButton->OnPointerClick());
  EXPECT_EQ(GameEvents::gameState, GameState::MENU);
  EXPECT_EQ(screen.phase(), UIBaseScreen::Phase::Hiding);
  EXPECT_EQ(menu.phase(), UIBaseScreen::Phase::Showing)
      << "the menu begins under the hiding screen";
  Seconds(kHideLength + 0.02);
  EXPECT_FALSE(screen.isVisible());
}

}  // namespace
}  // namespace game::test
