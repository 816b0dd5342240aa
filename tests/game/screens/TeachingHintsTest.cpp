#include <glm/vec3.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/flow/TriggerOnboarding.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/obstacles/ITrackSite.h"
#include "game/racers/PlayerCharacter.h"
#include "game/screens/TeachingSymbols.h"
#include "game/screens/UIHelpHint.h"
#include "game/screens/UIHudScreen.h"
#include "game/screens/UIPowerHint.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteFigures.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game::test {
namespace {

constexpr float kRacerHeight = 2.0f;

// An obstacle as the racers meet it: a volume along the track that asks for a power.
class Wall final : public rv::Component, public ITrackSite {
 public:
  SuperPower power = SuperPower::SMASH;
  const rv::GameObject& siteVolume() const override { return gameObject(); }
  SuperPower sitePower() const override { return power; }
};

// The shipped HUD on a 1080 x 1920 screen over a camera that sees the track from the side (x to
// the right), a roster of FLASH, DAZU (smash) and AQUAMAN (swim), all three in the level, a smash
// wall from x = 10 to 11 and a player's racer still at the start line (it is created after the
// race began, so it does not run: the tests place it).
class TeachingHintsTest : public ScreenFixture {
 protected:
  TeachingHintsTest() {
    rv::Input::Of(*w).SetSource(std::make_unique<rv::FakeInputSource>()).SetScreenSize(1080, 1920);
    AddTeachingSymbols(*w);
    rv::GameObject& level = w->CreateGameObject("Level");
    roster = &level.AddComponent<RizuvIzerManager>();
    roster->SetEnabled(false);
    for (auto [type, powers] :
         {std::pair{HeroType::FLASH, SuperPower{}}, std::pair{HeroType::DAZU, SuperPower::SMASH},
          std::pair{HeroType::AQUAMAN, SuperPower::SWIM}}) {
      Hero hero;
      hero.type = type;
      hero.superPowers = powers;
      hero.requiredPlaysToUnlock = 0;
      roster->heroes.push_back(hero);
    }
    for (Hero& hero : roster->heroes) roster->heroesForLevel.push_back(&hero);
    loop = &level.AddComponent<GameManager>();
    loop->SetEnabled(false);
    loop->heroManager = roster;

    rv::GameObject& eye = w->CreateGameObject("Camera");
    eye.SetTag(rv::Camera::kMainCameraTag);
    eye.AddComponent<rv::Camera>();
    eye.transform().SetPosition({6.0f, 1.0f, -30.0f});

    rv::GameObject& wall = w->CreateGameObject("Wall");
    wall.transform().SetPosition({10.5f, 1.0f, 0.0f});
    wall.AddComponent<rv::BoxCollider>().size = {1.0f, 2.0f, 4.0f};
    wall.AddComponent<Wall>();

    rv::GameObject& canvas = w->CreateGameObject("Canvas");
    canvas.AddComponent<rv::Canvas>();
    hud = rv::Instantiate(*w, *Load("templates/screens/hud.json"), &canvas.transform())
              .GetComponent<UIHudScreen>();
    hint = hud->gameObject().GetComponent<UIPowerHint>();
    hint->firstLevels = 0;  // only a real wait shows the bubble, unless a test says otherwise
    GameEvents::EnterReset();
    GameEvents::EnterLevelBegin();
    Seconds(0.5);
    player = &w->CreateGameObject("Player").AddComponent<PlayerCharacter>();
    Seconds(0.6);  // past the first hero change's cooldown
  }

  // The racer's feet at x along the track, then a frame.
  void PlaceRacer(float x) {
    player->transform().SetPosition({x, 0.0f, 0.0f});
    w.Tick(0.02);
  }
  UIActionButton& Button(HeroType type) {
    for (const auto& object : hud->actionButtons) {
      UIActionButton* button = UIHudScreen::ButtonOf(object);
      if (button->hero->type == type) return *button;
    }
    ADD_FAILURE() << "no button for " << HeroTypeName(type);
    return *UIHudScreen::ButtonOf(hud->actionButtons.front());
  }
  bool BubbleShown() const { return hint->bubble->gameObject().activeInHierarchy(); }
  std::vector<HeroType> Pulsing() {
    std::vector<HeroType> types;
    for (const auto& object : hud->actionButtons) {
      const UIActionButton* button = UIHudScreen::ButtonOf(object);
      if (button->pulsing()) types.push_back(button->hero->type);
    }
    return types;
  }
  glm::vec2 RacerOnScreen(float above) {
    const glm::vec3 at = player->transform().position() + glm::vec3(0.0f, above, 0.0f);
    return glm::vec2(rv::Camera::main(*w)->WorldToScreenPoint(at));
  }

  RizuvIzerManager* roster = nullptr;
  GameManager* loop = nullptr;
  UIHudScreen* hud = nullptr;
  UIPowerHint* hint = nullptr;
  PlayerCharacter* player = nullptr;
};

TEST_F(TeachingHintsTest, BubbleBesideTheWaitingRacerShowsTheAskedPowerUntilTheWaitEnds) {
  PlaceRacer(3.0f);
  EXPECT_FALSE(BubbleShown()) << "the wall is still far ahead";
  EXPECT_TRUE(Pulsing().empty());

  PlaceRacer(9.0f);  // at the wall with FLASH, who cannot smash it
  ASSERT_TRUE(BubbleShown());
  ASSERT_TRUE(hint->shown().has_value());
  EXPECT_EQ(hint->symbol->sprite, PowerSymbolSprite(SuperPower::SMASH));
  EXPECT_NE(rv::SpriteFigures::Of(*w).FigureOf(hint->symbol->sprite), nullptr);
  // Beside the racer, at the height of its body, the tail between the two.
  const rv::UiRect bubble = hint->bubble->ScreenRect();
  const glm::vec2 feet = RacerOnScreen(0.0f);
  const glm::vec2 head = RacerOnScreen(kRacerHeight);
  EXPECT_GT(bubble.min.x, feet.x) << "right of the racer, on the side with more room";
  EXPECT_LT(bubble.min.x - feet.x, 150.0f) << "close to the racer";
  EXPECT_LT(bubble.min.y, head.y + 20.0f);
  EXPECT_GT(bubble.max().y, feet.y);
  const glm::vec2 tail =
      hint->tail->gameObject().GetComponent<rv::RectTransform>()->ScreenRect().center();
  EXPECT_GT(tail.x, feet.x);
  EXPECT_LT(tail.x, bubble.center().x);

  PlaceRacer(11.2f);  // knocked about inside the wall's span: still waiting
  EXPECT_TRUE(BubbleShown());

  player->ChangeHero(HeroType::DAZU, true);
  w.Tick(0.02);
  EXPECT_FALSE(BubbleShown()) << "the racer has the power now";
  EXPECT_FALSE(hint->shown().has_value());

  player->ChangeHero(HeroType::FLASH, true);
  PlaceRacer(9.5f);
  EXPECT_TRUE(BubbleShown());
  PlaceRacer(12.0f);
  EXPECT_FALSE(BubbleShown()) << "past the wall";
}

TEST_F(TeachingHintsTest, TheButtonOfTheHeroWithThePowerPulsesOnRealTime) {
  PlaceRacer(9.0f);
  ASSERT_EQ(Pulsing(), std::vector<HeroType>{HeroType::DAZU});
  UIActionButton& dazu = Button(HeroType::DAZU);
  EXPECT_TRUE(dazu.pulseRing->enabled()) << "its ring is up";
  EXPECT_FALSE(Button(HeroType::AQUAMAN).pulseRing->enabled());

  // It swells and shrinks back while game time stands still (as in an onboarding stop).
  w->time().SetTimeScale(0.0f);
  float smallest = 10.0f;
  float largest = 0.0f;
  for (int frame = 0; frame < 50; ++frame) {
    w.Tick(0.02);
    const float scale = dazu.transform().localScale().x;
    smallest = std::min(smallest, scale);
    largest = std::max(largest, scale);
  }
  w->time().SetTimeScale(1.0f);
  EXPECT_NEAR(smallest, dazu.restScale(), 0.02f);
  EXPECT_GT(largest, dazu.restScale() * 1.12f);
  EXPECT_FLOAT_EQ(Button(HeroType::AQUAMAN).transform().localScale().x, 1.0f);

  // The player picks DAZU: the highlight takes the button, the pulse stops at the highlight's size.
  ASSERT_TRUE(rv::EventSystem::Of(*w).Click(*dazu.button));
  w.Tick(0.02);
  EXPECT_TRUE(Pulsing().empty());
  EXPECT_FALSE(dazu.pulseRing->enabled());
  EXPECT_FLOAT_EQ(dazu.transform().localScale().x, UIHudScreen::kSelectedScale);
}

TEST_F(TeachingHintsTest, FirstLevelsHintAsTheObstacleComesUp) {
  PlaceRacer(3.0f);
  EXPECT_FALSE(BubbleShown());
  hint->firstLevels = 3;  // the level counter is 0
  PlaceRacer(3.0f);
  EXPECT_TRUE(BubbleShown()) << "7 units ahead, within the first levels' sight";
  EXPECT_EQ(Pulsing(), std::vector<HeroType>{HeroType::DAZU});
}

TEST_F(TeachingHintsTest, AnOnboardingStopAsksForItsHerosPowerUntilTheHeroIsPicked) {
  rv::GameObject& stopObject = w->CreateGameObject("Onboarding");
  stopObject.transform().SetPosition({5.5f, 1.0f, 0.0f});
  stopObject.AddComponent<rv::BoxCollider>().size = {1.0f, 2.0f, 4.0f};
  auto& stop = stopObject.AddComponent<TriggerOnboarding>();
  stop.heroType = HeroType::AQUAMAN;
  auto& body = player->gameObject().AddComponent<rv::BoxCollider>();
  w.Tick(0.02);
  hint->FindSites();
  PlaceRacer(5.2f);
  EXPECT_FALSE(BubbleShown()) << "the stop has not stopped the race";

  stop.OnTriggerEnter(body);
  ASSERT_TRUE(stop.triggered());
  w.Tick(0.02);
  ASSERT_TRUE(BubbleShown());
  EXPECT_EQ(hint->symbol->sprite, PowerSymbolSprite(SuperPower::SWIM));
  EXPECT_EQ(Pulsing(), std::vector<HeroType>{HeroType::AQUAMAN});

  loop->isOnboarding = true;  // the level loop waives the cooldown while it teaches
  player->ChangeHero(HeroType::AQUAMAN, true);
  w.Tick(0.02);
  EXPECT_TRUE(stop.finished());
  EXPECT_FALSE(BubbleShown());
  EXPECT_TRUE(Pulsing().empty());
}

TEST_F(TeachingHintsTest, OnboardingHintIsAHandPointingAtTheButtonUnderALine) {
  UIActionButton& aquaman = Button(HeroType::AQUAMAN);
  UIHelpHint& help = *aquaman.helpAnimator->gameObject().GetComponent<UIHelpHint>();
  w->time().SetTimeScale(0.0f);
  TriggerOnboarding::onShowHelpFor.Raise(HeroType::AQUAMAN);
  Seconds(0.1);
  ASSERT_TRUE(help.visible());

  const auto& hand = static_cast<const rv::UiImage&>(*help.graphic);
  EXPECT_EQ(hand.sprite, kHandPointerSprite);
  EXPECT_NE(rv::SpriteFigures::Of(*w).FigureOf(hand.sprite), nullptr);
  const rv::UiRect button = aquaman.gameObject().GetComponent<rv::RectTransform>()->ScreenRect();
  for (int frame = 0; frame < 40; ++frame) {  // through a whole tap of the hand
    w.Tick(0.02);
    const rv::UiRect pointer = hand.gameObject().GetComponent<rv::RectTransform>()->ScreenRect();
    // The fingertip is drawn at the bottom middle of the hand's box.
    const float tipX = pointer.center().x;
    EXPECT_GT(tipX, button.min.x + button.size.x * 0.25f) << frame;
    EXPECT_LT(tipX, button.max().x - button.size.x * 0.25f) << frame;
    EXPECT_GT(pointer.min.y, button.max().y - 30.0f) << "on the button's top edge, " << frame;
    EXPECT_LT(pointer.min.y, button.max().y + 40.0f) << frame;
  }

  ASSERT_TRUE(help.label->activeInHierarchy());
  const rv::UiText* line = help.label->GetComponentInChildren<rv::UiText>();
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->text.empty());
  const rv::UiRect text = help.label->GetComponent<rv::RectTransform>()->ScreenRect();
  const rv::UiRect pointer = hand.gameObject().GetComponent<rv::RectTransform>()->ScreenRect();
  EXPECT_GE(text.min.y, pointer.max().y - 1.0f) << "above the hand";
  EXPECT_GE(text.min.x, 0.0f);
  EXPECT_LE(text.max().x, 1080.0f);

  TriggerOnboarding::onHideHelp.Raise();
  Seconds(0.1);
  EXPECT_FALSE(help.visible());
  EXPECT_FALSE(help.label->activeInHierarchy());
}

}  // namespace
}  // namespace game::test
