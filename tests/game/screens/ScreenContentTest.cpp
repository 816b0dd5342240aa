/*
 * Plays one round through the real screen templates: menu, race, death, fail screen and back to
 * the menu. The constructor sets up scripted input, a two-hero roster and a canvas whose
 * UIScreenSet creates the screens. The test then alternates taps and game events with enough time
 * for the animations, checking game state and visibility after each step. At the end it goes
 * through the console for unexpected messages.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/heroes/RizuvIzerManager.h"
#include "game/screens/UIFailScreen.h"
#include "game/screens/UIHudScreen.h"
#include "game/screens/UIMainScreen.h"
#include "game/screens/UIScreenSet.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game::test {
namespace {

// The shipped screens placed by a UIScreenSet on a canvas, played through with scripted taps the
// way a player's finger reaches them (input -> event system -> button).
class ScreenContentTest : public ScreenFixture {
 protected:
  // The world's input takes ownership of the source, and fake is only a reference to it. That
  // works because w belongs to the base class and is built first.
  ScreenContentTest() : fake(rv::Input::Of(*w).SetSource(std::make_unique<rv::FakeInputSource>())) {
    // This is two thirds of the 1080 x 1920 reference resolution on both axes, so layout units and
    // screen pixels differ and a tap has to use ScreenCenter.
    fake.SetScreenSize(720, 1280);
    // The console check at the end of the test filters by this name, so the two must stay the
    // same.
    rv::GameObject& level = w->CreateGameObject("Roster");
    roster = &level.AddComponent<RizuvIzerManager>();
    roster->SetEnabled(false);
    // The list gets its full size before addresses are taken below; growing it later could move
    // the heroes and leave those pointers dangling.
    roster->heroes.resize(2);
    roster->heroes[1].type = HeroType::DAZU;
    roster->heroesForLevel = {&roster->heroes[0], &roster->heroes[1]};

    auto scene = library.Parse(R"({"object": {"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920]}},
        {"type": "UIScreenSet", "fields": {"screens": ["templates/screens/main.json",
            "templates/screens/hud.json", "templates/screens/fail.json"]}}]}})",
                               "canvas.json");
    // A fatal assertion cannot be used in a constructor, hence EXPECT.
    EXPECT_TRUE(scene.ok()) << scene.error;
    canvas = &rv::Instantiate(*w, *scene.value);
  }

  // A finger's tap on the button's centre: down in one frame, up (the click) in the next.
  void Tap(const rv::UiButton& button) {
    fake.Tap(button.gameObject().GetComponent<rv::RectTransform>()->ScreenCenter());
    w.Tick(0.02, 2);
  }

  rv::FakeInputSource& fake;
  RizuvIzerManager* roster = nullptr;
  rv::GameObject* canvas = nullptr;
};

TEST_F(ScreenContentTest, MenuRaceAndFailScreenPlayThroughByTaps) {
  // Fatal because all three pointers are dereferenced next. It also shows that each template
  // registered its screen.
  ASSERT_TRUE(UIMainScreen::instance && UIHudScreen::instance && UIFailScreen::instance);
  UIMainScreen& menu = *UIMainScreen::instance;
  UIHudScreen& hud = *UIHudScreen::instance;
  UIFailScreen& fail = *UIFailScreen::instance;
  EXPECT_EQ(menu.transform().parent(), &canvas->transform());
  EXPECT_FALSE(menu.isVisible() || hud.isVisible() || fail.isVisible()) << "all start hidden";

  GameEvents::EnterReset();
  EXPECT_TRUE(menu.isVisible());
  // One action button for each of the two heroes chosen for the level.
  EXPECT_EQ(hud.actionButtons.size(), 2u);
  Tap(*menu.startButton);
  EXPECT_EQ(GameEvents::gameState, GameState::MENU) << "the race waits for the hide animation";
  // The tap itself took only two frames, 0.04 s. These 20 frames let the hide animation end, which
  // is what starts the race.
  Seconds(0.4);
  EXPECT_EQ(GameEvents::gameState, GameState::PLAYING);
  EXPECT_FALSE(menu.isVisible());
  EXPECT_TRUE(hud.isVisible());

  GameEvents::EnterLevelComplete(LevelCompleteState::PLAYER_DIED);
  // Leaves time for the HUD to hide and the fail screen to appear before its button is tapped.
  Seconds(0.5);
  EXPECT_FALSE(hud.isVisible());
  ASSERT_TRUE(fail.isVisible());
  Tap(*fail.continueButton);
  EXPECT_EQ(GameEvents::gameState, GameState::MENU);
  Seconds(0.5);
  EXPECT_FALSE(fail.isVisible());
  EXPECT_TRUE(menu.isVisible());
  // Each offending line is reported as its own failure without ending the loop, so one run shows
  // them all.
  for (const rv::ConsoleMessage& line : w.console.messages()) {
    // The two-hero roster's own complaints about its level choice are not the screens' concern.
    if (line.contextName != "Roster" && line.channel != rv::LogChannel::Info)
      ADD_FAILURE() << line.text;
  }
}

}  // namespace
}  // namespace game::test
