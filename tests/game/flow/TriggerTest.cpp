/*
 * Calls the trigger callbacks of the finish, death, smash and onboarding volumes directly with a
 * racer's collider, then advances time and looks at what the race does. RaceTriggerTest collects
 * the level outcomes in a vector and compares them together with the static GameEvents::gameState.
 * OnboardingTest builds a roster of two heroes and records the help events while the trigger stops
 * and restarts the game clock. Because GameEvents is static, each fixture enters reset and then
 * level begin before a test acts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/GameEvents.h"
#include "game/flow/GameManager.h"
#include "game/flow/SmashAnimTrigger.h"
#include "game/flow/TriggerDeath.h"
#include "game/flow/TriggerFinish.h"
#include "game/flow/TriggerOnboarding.h"
#include "game/heroes/RizuvIzerManager.h"
#include "platform/engine/World.h"
#include "tests/game/obstacles/RaceFixture.h"

namespace game {
namespace {

using test::RaceFixture;
using test::RecordingRacer;

// Records every race outcome.
class RaceTriggerTest : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    Seconds(0.1);  // past the first frame, whose delayed calls count from start-up
    outcomes_ = GameEvents::onLevelComplete.Subscribe(
        [this](LevelCompleteState state) { outcomes.push_back(state); });
    NewRace();
  }

  // Leaves the game in the PLAYING state, whatever the previous race ended with. The tests that
  // loop over cases call it again at the top of each case.
  static void NewRace() {
    GameEvents::EnterReset();
    GameEvents::EnterLevelBegin();
  }
  template <class Trigger>
  Trigger& Volume(const char* name) {
    return Child(segment, name).AddComponent<Trigger>();
  }

  // Initialised while the fixture is constructed, before SetUp. That works because the RaceFixture
  // base is already complete by then.
  rv::GameObject& segment = Segment();
  std::vector<LevelCompleteState> outcomes;

 private:
  // Declared after outcomes, so it is destroyed before the vector its callback writes to.
  rv::Subscription outcomes_;
};

using Outcomes = std::vector<LevelCompleteState>;

TEST_F(RaceTriggerTest, TheFirstRacerInTheFinishWinsThreeTenthsOfARealSecondLater) {
  struct Case {
    bool aiFirst;
    LevelCompleteState outcome;
  };
  for (const Case& c :
       {Case{false, LevelCompleteState::PLAYER_WINS}, Case{true, LevelCompleteState::AI_WINS}}) {
    SCOPED_TRACE(c.aiFirst ? "AI first" : "player first");
    NewRace();
    auto& finish = Volume<TriggerFinish>("Finish");
    RecordingRacer& player = Racer({0, 0, -1}, flash);
    RecordingRacer& ai = Racer({0, 0, 1}, flash, true);

    // Both racers touch the finish with no time passing in between. Only the first call may decide
    // the outcome, which is why each case swaps the order.
    finish.OnTriggerStay(ColliderOf(c.aiFirst ? ai : player));
    finish.OnTriggerStay(ColliderOf(c.aiFirst ? player : ai));  // same step: ignored
    w->time().SetTimeScale(0.0f);                               // the delay counts real time
    // 0.26 s is still short of the 0.3 s delay, so the race must be running. Another 0.06 s makes
    // 0.32 s, just past it. With the time scale at 0, a delay on the game clock would not end at
    // all.
    Seconds(0.26);
    EXPECT_EQ(GameEvents::gameState, GameState::PLAYING);
    Seconds(0.06);

    EXPECT_TRUE(finish.triggered());
    EXPECT_EQ(GameEvents::gameState, GameState::COMPLETE);
    EXPECT_EQ(outcomes, Outcomes{c.outcome});
    // The world is shared by both cases, so the clock must run again and the list must be empty
    // before the next one.
    w->time().SetTimeScale(1.0f);
    outcomes.clear();
  }
}

TEST_F(RaceTriggerTest, APlayerWhoDiesWithinTheFinishDelayLosesAndTheLateWinIsDropped) {
  struct Case {
    const char* name;
    bool continueAtOnce;  // the player presses continue and starts again within the delay
    bool destroyTrack;    // the reset clears the old track
  };
  for (const Case& c :
       {Case{"stays on the fail screen", false, false}, Case{"continues, same finish", true, false},
        Case{"continues, track rebuilt", true, true}}) {
    SCOPED_TRACE(c.name);
    NewRace();
    auto& finish = Volume<TriggerFinish>("Finish");
    auto& death = Volume<TriggerDeath>("Death");
    death.respawnPoint = rv::Ref<rv::GameObject>(Child(segment, "Respawn"));
    RecordingRacer& player = Racer({0, 0, -1}, flash);
    RecordingRacer& ai = Racer({0, 0, 1}, flash, true);

    // The AI's win is now due at 0.3 s. The player dies at 0.1 s, inside that delay, and this
    // outcome must be reported at once.
    finish.OnTriggerStay(ColliderOf(ai));
    Seconds(0.1);
    death.OnTriggerEnter(ColliderOf(player));
    EXPECT_EQ(outcomes, Outcomes{LevelCompleteState::PLAYER_DIED});
    // In the continue cases the reset comes at 0.16 s and the new race begins at 0.20 s. The old
    // win would fall due at 0.3 s, in the middle of the new race, where it must not end anything.
    if (c.continueAtOnce) {
      Seconds(0.06);
      GameEvents::EnterReset();
      // Without its object the finish cannot cancel anything later, so this case covers a pending
      // win whose trigger is gone.
      if (c.destroyTrack) w->Destroy(finish.gameObject());
      Seconds(0.04);
      GameEvents::EnterLevelBegin();
    }
    // Runs to 0.6 s, or 0.7 s after a continue, well past the moment the late win was due.
    Seconds(0.5);

    EXPECT_EQ(outcomes, Outcomes{LevelCompleteState::PLAYER_DIED});
    EXPECT_EQ(GameEvents::gameState, c.continueAtOnce ? GameState::PLAYING : GameState::COMPLETE);
    outcomes.clear();
  }
}

TEST_F(RaceTriggerTest, TheAIFallingInIsPutBackInItsLaneAndTheRaceGoesOn) {
  auto& death = Volume<TriggerDeath>("Death");
  rv::GameObject& respawn = Child(segment, "Respawn");
  respawn.transform().SetPosition({30, 2, 0});
  death.respawnPoint = rv::Ref<rv::GameObject>(respawn);
  // Falls at x 34 in the lane z 1, while the respawn point lies at z 0, so the lane can be told
  // apart from the respawn position.
  RecordingRacer& ai = Racer({34, -5, 1}, flash, true);
  rv::GameObject& rock = w->CreateGameObject("Rock");

  // A collider without a racer on its object must be ignored.
  death.OnTriggerEnter(rock.AddComponent<rv::BoxCollider>());
  death.OnTriggerEnter(ColliderOf(ai));

  // x and y come from the respawn point and z from the racer: (34, -5, 1) becomes (30, 2, 1).
  EXPECT_EQ(ai.transform().position(), glm::vec3(30, 2, 1));
  EXPECT_TRUE(outcomes.empty());
  EXPECT_EQ(GameEvents::gameState, GameState::PLAYING);
}

TEST_F(RaceTriggerTest, ADeathVolumeWithoutARespawnPointFailsItsContentCheck) {
  auto& death = Volume<TriggerDeath>("Death");
  ASSERT_TRUE(death.Validate().has_value());
  EXPECT_NE(death.Validate()->find("respawnPoint"), std::string::npos);
  EXPECT_EQ(death.Validate()->find('\n'), std::string::npos);

  // At run time the AI simply is not put back, with one console error.
  RecordingRacer& ai = Racer({4, -5, 1}, flash, true);
  death.OnTriggerEnter(ColliderOf(ai));
  // The second entry must not log again, so the count below stays at 1.
  death.OnTriggerEnter(ColliderOf(ai));
  EXPECT_EQ(w.console.Count(rv::LogChannel::Error, "respawn"), 1);

  death.respawnPoint = rv::Ref<rv::GameObject>(Child(segment, "Respawn"));
  EXPECT_FALSE(death.Validate().has_value());
}

TEST_F(RaceTriggerTest, TheSmashAnimationPlaysOnceForTheFirstSmashHero) {
  auto& anticipation = Volume<SmashAnimTrigger>("Anticipation");
  RecordingRacer& runner = Racer({0, 0, -1}, flash);

  anticipation.OnTriggerStay(ColliderOf(runner));
  EXPECT_FALSE(anticipation.animPlayed);

  // This racer is an AI, so the animation depends on the hero's smash power and not on who is
  // playing.
  RecordingRacer& smashing = Racer({0, 0, 1}, smasher, true);
  anticipation.OnTriggerStay(ColliderOf(smashing));
  EXPECT_TRUE(anticipation.animPlayed);
}

// A roster of FLASH and ANTMAN, both offered this level, and a level loop that reaches it. Neither
// component starts: the test sets what their first frames would.
class OnboardingTest : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    rv::GameObject& rosterObject = w->CreateGameObject("Roster");
    // The object stays inactive until its heroes are filled in, so the component's creation hook
    // finds them there.
    rosterObject.SetActive(false);
    roster = &rosterObject.AddComponent<RizuvIzerManager>();
    // heroesForLevel and the racers hold pointers into this vector, so it must have its final size
    // before any address is taken.
    roster->heroes.resize(2);
    roster->heroes[0].type = HeroType::FLASH;
    roster->heroes[1].type = HeroType::ANTMAN;
    roster->heroes[1].superPowers = SuperPower::SHRINK;
    // Disabled before the object becomes active. Otherwise the manager's Start would make its own
    // choice and replace the heroesForLevel set below.
    roster->SetEnabled(false);
    rosterObject.SetActive(true);
    roster->heroesForLevel = {&roster->heroes[0], &roster->heroes[1]};
    auto& manager = w->CreateGameObject("GameManager").AddComponent<GameManager>();
    manager.heroManager = rv::Ref<RizuvIzerManager>(roster);
    manager.SetEnabled(false);

    shown_ = TriggerOnboarding::onShowHelpFor.Subscribe(
        [this](HeroType type) { shown.push_back(type); });
    hidden_ = TriggerOnboarding::onHideHelp.Subscribe([this] { ++hidden; });
    GameEvents::EnterReset();
    GameEvents::EnterLevelBegin();
    // heroType has to be set before the tick below, in which the trigger finds the Hero it
    // teaches.
    trigger = &Child(Segment(), "Onboarding").AddComponent<TriggerOnboarding>();
    trigger->heroType = HeroType::ANTMAN;
    w.Tick(0.02);
  }

  Hero& Flash() { return roster->heroes[0]; }
  Hero& Antman() { return roster->heroes[1]; }
  float TimeScale() { return w->time().timeScale(); }

  RizuvIzerManager* roster = nullptr;
  TriggerOnboarding* trigger = nullptr;
  std::vector<HeroType> shown;
  int hidden = 0;

 private:
  rv::Subscription shown_;
  rv::Subscription hidden_;
};

TEST_F(OnboardingTest, StopsTheGameUntilThePlayerPicksTheTaughtHero) {
  ASSERT_EQ(trigger->hero, &Antman());
  RecordingRacer& player = Racer({0, 0, -1}, Flash());

  trigger->OnTriggerEnter(ColliderOf(player));
  EXPECT_TRUE(trigger->triggered());
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(shown, std::vector<HeroType>{HeroType::ANTMAN});

  // Remembers the game time while the scale is 0. A further second must leave it exactly as it is,
  // so an exact comparison is right here.
  const float gameTime = w->time().time();
  Seconds(1.0);
  EXPECT_EQ(w->time().time(), gameTime);  // the game clock stands

  GameEvents::EnterPlayerChangeHero(Flash());  // another hero does not end it
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(hidden, 0);

  // Picking the taught hero does everything at once: the clock runs again, the help is hidden, and
  // the hero is marked as completed and saved in the preferences.
  GameEvents::EnterPlayerChangeHero(Antman());
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(trigger->finished());
  EXPECT_TRUE(Antman().completedOnboarding);
  EXPECT_EQ(w->prefs().GetInt("completed.onboarding.ANTMAN", 0), 1);

  trigger->OnTriggerEnter(ColliderOf(player));  // at most once
  GameEvents::EnterPlayerChangeHero(Antman());
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(hidden, 1);
}

TEST_F(OnboardingTest, TheAIOrAPlayerAlreadyOnTheHeroChangeNothing) {
  RecordingRacer& ai = Racer({0, 0, 1}, Flash(), true);
  RecordingRacer& player = Racer({0, 0, -1}, Antman());

  trigger->OnTriggerEnter(ColliderOf(ai));
  trigger->OnTriggerEnter(ColliderOf(player));
  // No onboarding is under way, since neither entry started one. Changing to the taught hero must
  // therefore not mark it as completed.
  GameEvents::EnterPlayerChangeHero(Antman());

  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(Antman().completedOnboarding);
  // The onboarding stays open: entering later with another hero still stops the game.
  player.currentHero = &Flash();
  // The same trigger and player as before, so the earlier entry without effect must not have used
  // the trigger up.
  trigger->OnTriggerEnter(ColliderOf(player));
  EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(OnboardingTest, NoStopForACompletedOnboardingOrAHeroNotOfferedThisLevel) {
  RecordingRacer& player = Racer({0, 0, -1}, Flash());
  Antman().completedOnboarding = true;
  trigger->OnTriggerEnter(ColliderOf(player));
  EXPECT_EQ(TimeScale(), 1.0f);

  // Stopping for a hero without a button would never end.
  Antman().completedOnboarding = false;
  // ANTMAN is still in the roster but no longer offered. The trigger then refuses to stop the
  // game, stays untriggered and logs one error.
  roster->heroesForLevel = {&Flash()};
  trigger->OnTriggerEnter(ColliderOf(player));
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(trigger->triggered());
  EXPECT_EQ(w.console.Count(rv::LogChannel::Error, "not offered"), 1);
}

}  // namespace
}  // namespace game
