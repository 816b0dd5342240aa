/*
 * Drives the HUD through a race and checks its hero buttons, its visibility, its tap rules and the
 * onboarding hint. The reset event builds the buttons from the roster's heroes for the level, so
 * that list has to be filled first; the level's beginning and end then show and hide the HUD. Taps
 * go through the event system to a real button, after which the HUD decides whether the highlight
 * and the player's hero change. The roster and level loop are disabled, so nothing but the test
 * picks heroes or moves the game on.
 */
#include <glm/vec3.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/flow/TriggerOnboarding.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/racers/PlayerCharacter.h"
#include "game/screens/UIHelpHint.h"
#include "game/screens/UIHudScreen.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiImage.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game::test {
namespace {

// The outline colour expected on buttons that are not selected.
const rv::Color kWhite{1, 1, 1, 1};

// The shipped HUD under a canvas on a 1080 x 1920 screen, a roster whose heroes carry icons, a
// level loop holding it (neither starts: tests choose the level's heroes) and a player racer.
class UIHudScreenTest : public ScreenFixture {
 protected:
  UIHudScreenTest() {
    rv::Input::Of(*w).SetSource(std::make_unique<rv::FakeInputSource>()).SetScreenSize(1080, 1920);
    rv::GameObject& level = w->CreateGameObject("Level");
    roster = &level.AddComponent<RizuvIzerManager>();
    roster->SetEnabled(false);
    for (HeroType type : {HeroType::FLASH, HeroType::DAZU, HeroType::AQUAMAN, HeroType::THING,
                          HeroType::SUPERMAN}) {
      Hero hero;
      hero.type = type;
      hero.requiredPlaysToUnlock = 0;
      // The path is built from the type's name, so THING gets icons/THING.png; the reset test
      // looks for exactly that on its button.
      hero.icon = "icons/" + HeroTypeName(type) + ".png";
      roster->heroes.push_back(hero);
    }
    loop = &level.AddComponent<GameManager>();
    loop->SetEnabled(false);
    loop->heroManager = roster;

    rv::GameObject& canvas = w->CreateGameObject("Canvas");
    canvas.AddComponent<rv::Canvas>();
    hud = rv::Instantiate(*w, *Load("templates/screens/hud.json"), &canvas.transform())
              .GetComponent<UIHudScreen>();
  }

  void SetLevelHeroes(std::initializer_list<HeroType> types) {
    // Replaces the previous level's list. It holds pointers, not copies, and may name a type
    // twice, as {FLASH, DAZU, DAZU} does, which gives two buttons for one type.
    roster->heroesForLevel.clear();
    for (HeroType type : types) roster->heroesForLevel.push_back(&roster->GetHero(type));
  }
  // A player racer past its first hero-change cooldown.
  PlayerCharacter& Player() {
    auto& player = w->CreateGameObject("Player").AddComponent<PlayerCharacter>();
    // The tap cases place the cooldown between 0.2 s, still refused, and 0.6 s, accepted.
    Seconds(0.6);
    return player;
  }
  UIActionButton& Button(std::size_t index) {
    return *UIHudScreen::ButtonOf(hud->actionButtons.at(index));
  }
  std::vector<HeroType> ButtonHeroes() {
    std::vector<HeroType> types;
    for (const auto& object : hud->actionButtons)
      types.push_back(UIHudScreen::ButtonOf(object)->hero->type);
    return types;
  }
  // Only the button at `selected` is enlarged, outlined and tinted as selected.
  void ExpectHighlighted(std::size_t selected) {
    // Goes through all the buttons, so a highlight left on the previously selected one fails as
    // well as a missing one.
    for (std::size_t i = 0; i < hud->actionButtons.size(); ++i) {
      UIActionButton& button = Button(i);
      const bool on = i == selected;
      EXPECT_FLOAT_EQ(button.transform().localScale().x, on ? 1.1f : 1.0f) << i;
      EXPECT_EQ(button.gameObject().GetComponent<rv::UiImage>()->color,
                on ? hud->selectedOutlineColor : kWhite)
          << i;
      EXPECT_EQ(button.background->color, on ? button.selectedColor : button.normalColor) << i;
    }
  }
  // Tells whether the button took the click, not whether the HUD acted on it; a refused hero
  // change still returns true.
  bool Tap(std::size_t index) { return rv::EventSystem::Of(*w).Click(*Button(index).button); }

  RizuvIzerManager* roster = nullptr;
  GameManager* loop = nullptr;
  UIHudScreen* hud = nullptr;
};

TEST_F(UIHudScreenTest, ResetBuildsOneButtonPerLevelHeroInOrderWithTheFirstHighlighted) {
  SetLevelHeroes({HeroType::THING, HeroType::FLASH, HeroType::AQUAMAN});
  GameEvents::EnterReset();
  EXPECT_EQ(ButtonHeroes(),
            (std::vector<HeroType>{HeroType::THING, HeroType::FLASH, HeroType::AQUAMAN}));
  EXPECT_EQ(Button(0).icon->sprite, "icons/THING.png");
  EXPECT_EQ(Button(0).transform().parent(), &hud->actionGroup->transform());
  ExpectHighlighted(0);
  EXPECT_FALSE(hud->isVisible()) << "the HUD stays hidden in the menu";

  // The next level's reset replaces them; the old ones are gone at the end of the frame.
  const rv::Ref<rv::GameObject> old = hud->actionButtons[0];
  GameEvents::EnterLevelBegin();
  GameEvents::EnterLevelComplete(LevelCompleteState::PLAYER_WINS);
  SetLevelHeroes({HeroType::DAZU});
  GameEvents::EnterReset();
  w.Tick();
  EXPECT_FALSE(old);
  EXPECT_EQ(ButtonHeroes(), std::vector<HeroType>{HeroType::DAZU});
  ExpectHighlighted(0);
  // One child left means that all three old buttons are out of the group, not just out of the
  // list.
  EXPECT_EQ(hud->actionGroup->transform().childCount(), 1u);
}

TEST_F(UIHudScreenTest, LevelWithoutHeroesBuildsNothing) {
  SetLevelHeroes({});
  GameEvents::EnterReset();
  EXPECT_TRUE(hud->actionButtons.empty());
}

TEST_F(UIHudScreenTest, ShowsWhenTheRaceBeginsAndHidesWhenItEnds) {
  GameEvents::EnterReset();
  GameEvents::EnterLevelBegin();
  EXPECT_EQ(hud->phase(), UIBaseScreen::Phase::Showing);
  Seconds(0.5);
  for (LevelCompleteState outcome : {LevelCompleteState::AI_WINS, LevelCompleteState::PLAYER_DIED,
                                     LevelCompleteState::PLAYER_WINS}) {
    // Brings the HUD back up after the previous pass hid it, so each outcome has to hide it anew.
    hud->Show();
    Seconds(0.5);
    GameEvents::EnterLevelBegin();
    GameEvents::EnterLevelComplete(outcome);
    EXPECT_EQ(hud->phase(), UIBaseScreen::Phase::Hiding);
    Seconds(0.5);
    EXPECT_FALSE(hud->isVisible());
  }
}

// Taps on the second button, by the rules for when the HUD accepts them.
struct TapCase {
  const char* name;
  bool withPlayer;
  double sinceLastChange;  // game seconds since the player's racer last changed hero
  bool onboarding;
  bool accepted;
};

// Inherits the HUD fixture and adds the parameter through WithParamInterface, as that fixture
// already is a ::testing::Test.
class HeroTaps : public UIHudScreenTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(HeroTaps, OnlyAcceptedTapsMoveTheHighlightAndChangeTheHero) {
  const TapCase& row = GetParam();
  SetLevelHeroes({HeroType::FLASH, HeroType::AQUAMAN, HeroType::THING});
  GameEvents::EnterReset();
  GameEvents::EnterLevelBegin();
  PlayerCharacter* player = nullptr;
  if (row.withPlayer) {
    player = &Player();
    // Starts the cooldown the row is about and puts the racer on THING, a hero the tapped button
    // does not stand for, so a refused tap is visible as no change.
    player->ChangeHero(HeroType::THING, false);
    Seconds(row.sinceLastChange);
  }
  loop->isOnboarding = row.onboarding;
  std::vector<HeroType> announced;
  // Subscribed after the change above, so only the tap's own change is recorded. The callback
  // writes to `announced` by reference; declared after it, the subscription is destroyed first.
  auto changes = GameEvents::onPlayerChangeHero.Subscribe(
      [&](const Hero& hero) { announced.push_back(hero.type); });

  EXPECT_EQ(UIHudScreen::AcceptsTaps(), row.accepted);
  EXPECT_TRUE(Tap(1)) << "the button itself takes the press either way";

  ExpectHighlighted(row.accepted ? 1 : 0);
  if (player != nullptr) {
    EXPECT_EQ(player->currentHero->type, row.accepted ? HeroType::AQUAMAN : HeroType::THING);
    EXPECT_EQ(announced.size(), row.accepted ? 1u : 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, HeroTaps,
    ::testing::Values(TapCase{"AfterCooldown", true, 0.6, false, true},
                      TapCase{"WithinCooldown", true, 0.2, false, false},
                      TapCase{"OnboardingWaivesCooldown", true, 0.2, true, true},
                      TapCase{"NoRacer", false, 0.0, false, false},
                      TapCase{"NoRacerWhileOnboarding", false, 0.0, true, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(UIHudScreenTest, HighlightFollowsThePressedButtonAmongTwoOfOneType) {
  SetLevelHeroes({HeroType::FLASH, HeroType::DAZU, HeroType::DAZU});
  GameEvents::EnterReset();
  GameEvents::EnterLevelBegin();
  Player();
  // Buttons 1 and 2 both stand for DAZU, so a highlight looked up by hero type could land on the
  // wrong one. The wait before the second tap gets it past the cooldown.
  ASSERT_TRUE(Tap(2));
  ExpectHighlighted(2);
  Seconds(0.6);
  ASSERT_TRUE(Tap(1));
  ExpectHighlighted(1);
}

TEST_F(UIHudScreenTest, OnboardingStopPointsAtTheHerosButton) {
  SetLevelHeroes({HeroType::FLASH, HeroType::AQUAMAN});
  GameEvents::EnterReset();
  GameEvents::EnterLevelBegin();
  Seconds(0.5);
  UIActionButton& aquaman = Button(1);
  rv::Animator& hint = *aquaman.helpAnimator;
  UIHelpHint& pointer = *hint.gameObject().GetComponent<UIHelpHint>();
  Seconds(0.1);
  EXPECT_FALSE(pointer.visible());

  // SUPERMAN is in the roster but not among this level's heroes.
  TriggerOnboarding::onShowHelpFor.Raise(HeroType::SUPERMAN);  // no button: nothing happens
  EXPECT_EQ(hint.transform().parent(), &aquaman.transform());

  w->time().SetTimeScale(0.0f);  // the stop freezes game time; the hint runs on real time
  // Measured before and after the move: the hint gets a new parent but must stay at the same place
  // on the screen, within a thousandth of a pixel.
  const glm::vec2 place = hint.gameObject().GetComponent<rv::RectTransform>()->ScreenCenter();
  TriggerOnboarding::onShowHelpFor.Raise(HeroType::AQUAMAN);
  const glm::vec2 moved = hint.gameObject().GetComponent<rv::RectTransform>()->ScreenCenter();
  EXPECT_NEAR(moved.x, place.x, 1e-3f);
  EXPECT_NEAR(moved.y, place.y, 1e-3f);
  rv::Transform& panel = hud->panel->transform();
  EXPECT_EQ(hint.transform().parent(), &panel) << "moved under the button's grandparent";
  // The last child of the panel is drawn on top of the others.
  EXPECT_EQ(panel.GetChild(panel.childCount() - 1), &hint.transform())
      << "drawn above its siblings";
  EXPECT_TRUE(hint.GetBool("ShowHelp"));
  Seconds(0.1);
  EXPECT_TRUE(pointer.visible());

  TriggerOnboarding::onHideHelp.Raise();
  Seconds(0.1);
  EXPECT_FALSE(hint.GetBool("ShowHelp"));
  EXPECT_FALSE(pointer.visible());
  EXPECT_EQ(hint.transform().parent(), &panel) << "the hint stays where it was moved";
}

// Every level rebuilds the buttons and an onboarding stop may move their hints out of them: the
// hints must go with their buttons, or the HUD grows by one hint per button and stop.
TEST_F(UIHudScreenTest, LevelsLeaveNoObjectsBehind) {
  // The first level's count is the baseline, since its three buttons stay until the next reset.
  // One hint left behind per level would add 49 objects by level 50.
  std::size_t afterFirst = 0;
  for (int level = 1; level <= 50; ++level) {
    SetLevelHeroes({HeroType::FLASH, HeroType::AQUAMAN, HeroType::THING});
    GameEvents::EnterReset();
    GameEvents::EnterLevelBegin();
    Seconds(0.1);
    TriggerOnboarding::onShowHelpFor.Raise(HeroType::AQUAMAN);
    Seconds(0.1);
    TriggerOnboarding::onHideHelp.Raise();
    GameEvents::EnterLevelComplete(LevelCompleteState::AI_WINS);
    // Gives the HUD time to hide and pending removals time to finish, so the counts are taken in
    // the same state after each level.
    Seconds(0.5);
    if (level == 1) afterFirst = w->objectCount();
  }
  EXPECT_EQ(w->objectCount(), afterFirst);
}

}  // namespace
}  // namespace game::test
