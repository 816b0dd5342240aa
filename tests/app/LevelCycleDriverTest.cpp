// The window's keys, through the level-cycle driver, on the shipped race scene: Space moves the
// cycle on with the screens' own buttons, the digit keys tap the HUD's hero buttons.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/FrameTime.h"
#include "app/GameSession.h"
#include "app/LevelCycleDriver.h"
#include "game/core/GameEvents.h"
#include "game/heroes/Hero.h"
#include "game/screens/UIHudScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/sdks/SimAdNetwork.h"

namespace app {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
// Ten minutes of game time: more than any step of the cycle takes.
constexpr int kMaxFrames = 60 * 600;
// A player presses a key at most about twice a second.
constexpr int kFramesBetweenPresses = 30;

bool InState(game::GameState state) { return game::GameEvents::gameState == state; }

// Loads an interstitial on the session's network and shows it; true once it is up.
bool ShowInterstitial(rv::SimAdNetwork& network, LevelCycleDriver& driver) {
  network.ScriptLoad(rv::SimAdFormat::Interstitial, {{rv::SimStepKind::LoadOk, 0.0}});
  network.Load(rv::SimAdFormat::Interstitial);
  if (!driver.StepUntil(kMaxFrames,
                        [&] { return network.IsLoaded(rv::SimAdFormat::Interstitial); }))
    return false;
  network.Show(rv::SimAdFormat::Interstitial, "test");
  return driver.StepUntil(kMaxFrames, [&] { return network.Presentation().has_value(); });
}

class WindowKeys {
 public:
  WindowKeys() {
    rv::Camera::SetScreenSize(kWidth, kHeight);
    GameSessionSettings settings;
    settings.contentDir = RV_CONTENT_DIR;
    session_ = GameSession::Open(settings, error_);
    if (!session_) return;
    // The window's input source stands in as a scripted one; the world is stepped by hand.
    auto& finger = rv::Input::Of(world()).SetSource(std::make_unique<rv::FakeInputSource>());
    finger.SetScreenSize(kWidth, kHeight);
    keys_ = std::make_unique<LevelCycleDriver>(world(),
                                               [&finger](glm::vec2 point) { finger.Tap(point); });
  }

  rv::World& world() { return session_->world(); }
  GameSession& session() { return *session_; }
  LevelCycleDriver& keys() { return *keys_; }
  const std::string& error() const { return error_; }
  explicit operator bool() const { return session_ != nullptr; }

  // Steps frames, calling `press` now and then like a player at the keyboard, until `done`.
  bool PressUntil(const std::function<void()>& press, const std::function<bool()>& done) {
    for (int frame = 0; frame < kMaxFrames && !done(); ++frame) {
      if (frame % kFramesBetweenPresses == 0) press();
      world().Tick(kFrameSeconds);
    }
    return done();
  }

 private:
  std::string error_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<LevelCycleDriver> keys_;
};

TEST(LevelCycleDriverTest, WindowKeysPlayOneLevelThroughTheScreens) {
  WindowKeys window;
  ASSERT_TRUE(window) << window.error();
  LevelCycleDriver& keys = window.keys();
  const auto space = [&] { keys.PressNext(); };
  const auto nothing = [] {};
  int heroChanges = 0;
  auto onChange =
      game::GameEvents::onPlayerChangeHero.Subscribe([&](const game::Hero&) { ++heroChanges; });

  ASSERT_TRUE(window.PressUntil(nothing, [] { return InState(game::GameState::MENU); }));
  ASSERT_TRUE(window.PressUntil(space, [] { return InState(game::GameState::PLAYING); }))
      << "Space never started the race";

  // The digit keys in turn, until one of them switched the hero (an onboarding stop accepts only
  // the hero it teaches).
  int key = 0;
  const auto digit = [&] {
    const game::UIHudScreen* hud = game::UIHudScreen::instance.get();
    const int buttons = hud != nullptr ? static_cast<int>(hud->actionButtons.size()) : 0;
    if (buttons > 0) keys.PressHeroButton(key++ % buttons);
  };
  ASSERT_TRUE(
      window.PressUntil(digit, [&] { return heroChanges > 0 || keys.outcome().has_value(); }));
  EXPECT_GT(heroChanges, 0) << "no digit key reached a hero button before the race ended";

  ASSERT_TRUE(window.PressUntil(nothing, [&] { return keys.outcome().has_value(); }));
  EXPECT_FALSE(InState(game::GameState::MENU));
  // Continue, or collect and claim, then start: Space until the second race is under way.
  bool menuAgain = false;
  EXPECT_TRUE(window.PressUntil(space, [&] {
    menuAgain = menuAgain || InState(game::GameState::MENU);
    return menuAgain && InState(game::GameState::PLAYING);
  })) << "Space never brought the next race";
}

// A full-screen advert takes every press: the keys queue no tap through it, and once it is closed
// they move the cycle on again.
TEST(LevelCycleDriverTest, WindowKeysPressNothingThroughAFullScreenAdvert) {
  WindowKeys window;
  ASSERT_TRUE(window) << window.error();
  LevelCycleDriver& keys = window.keys();
  rv::SimAdNetwork& network = *window.session().adNetwork();
  network.SetFinishesByItself(false);
  keys.taps().SetCover([&] { return network.Presentation().has_value(); });
  ASSERT_TRUE(keys.ReachMenu());
  ASSERT_TRUE(ShowInterstitial(network, keys));

  keys.PressNext();
  EXPECT_FALSE(keys.taps().busy()) << "Space tapped through the advert";
  keys.PressHeroButton(0);
  EXPECT_FALSE(keys.taps().busy());

  network.CloseByUser();
  ASSERT_TRUE(keys.StepUntil(kMaxFrames, [&] { return !network.Presentation(); }));
  keys.PressNext();
  EXPECT_TRUE(keys.taps().busy()) << "Space pressed nothing after the advert closed";
  EXPECT_TRUE(keys.StepUntil(kMaxFrames, [] { return InState(game::GameState::PLAYING); }));
}

// Headless, the driver waits for a full-screen advert to end before it presses on: the race
// begins only once the advert that covered the menu has closed by itself.
TEST(LevelCycleDriverTest, TheRaceBeginsOnlyOnceTheAdvertOverTheMenuHasClosed) {
  rv::Camera::SetScreenSize(kWidth, kHeight);
  GameSessionSettings settings;
  settings.contentDir = RV_CONTENT_DIR;
  std::string error;
  auto session = GameSession::Open(settings, error);
  ASSERT_TRUE(session) << error;
  auto driver = LevelCycleDriver::Headless(session->world(), {kWidth, kHeight});
  rv::SimAdNetwork& network = *session->adNetwork();
  driver->taps().SetCover([&] { return network.Presentation().has_value(); });
  ASSERT_TRUE(driver->ReachMenu());
  ASSERT_TRUE(ShowInterstitial(network, *driver));

  int begun = 0;
  bool coveredAtBegin = false;
  auto onBegin = game::GameEvents::onLevelBegin.Subscribe([&] {
    ++begun;
    coveredAtBegin = network.Presentation().has_value();
  });
  EXPECT_EQ(driver->BuyUpgrades(), 0) << "nothing is affordable before the first race";
  ASSERT_TRUE(driver->BeginRace());
  EXPECT_EQ(begun, 1);
  EXPECT_FALSE(coveredAtBegin) << "the start button was pressed through the advert";
}

}  // namespace
}  // namespace app
