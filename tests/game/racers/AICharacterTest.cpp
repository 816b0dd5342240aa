/*
 * Tests how computer-driven racers choose a hero. A report or a knock-back starts a selection, a
 * random reaction time passes, and then one hero is picked among the level's heroes that have the
 * wanted power. Leaving the obstacle opens the way for the next selection. The tests count picks
 * through the console log and seed the shared random generator where the outcome depends on a
 * draw.
 */
#include <set>
#include <vector>

#include "platform/engine/Random.h"
#include "tests/game/racers/RacerFixture.h"

namespace game::test {
namespace {

class AICharacterTest : public RacerFixture {
 public:
  void SetUp() override {
    RacerFixture::SetUp();
    // The tests depend on this mix: two heroes fit SWIM, THING alone fits SMASH, and none fits
    // LASER. FLASH is the hero a racer starts with.
    SetLevelHeroes({HeroType::FLASH, HeroType::AQUAMAN, HeroType::THING, HeroType::SHARKBOY});
  }

  rv::GameObject& Water() {
    rv::GameObject& water = Child(Segment(), "Water", {3.0f, -0.5f, 0.0f});
    return water;
  }
  // Counts logged attempts, not completed changes: a pick refused by the cooldown is still
  // counted. The log is not cleared in between, so the number adds up over a whole test.
  int Picks() { return w.console.Count(rv::LogChannel::Info, "AI changing to "); }
  // Reaction times the next SelectHero will draw, from a copy of the shared generator's seed.
  static float FirstDelay(std::uint32_t seed) {
    // A separate generator leaves the shared one untouched. The result matches only while the
    // delay is the first number SelectHero draws after seeding.
    rv::Random copy(seed);
    return copy.Range(0.0f, AICharacter::kMaxReactionTime);
  }
};

TEST_F(AICharacterTest, PicksOnceAmongTheLevelsFittingHeroesAfterItsReactionTime) {
  auto& ai = StartedRacer<AICharacter>({}, true);
  rv::GameObject& water = Water();
  // Repeats the report as a racer standing in the water would get it; twenty reports must still
  // lead to one selection.
  for (int step = 0; step < 20; ++step) ai.OnReachObstacle(water, SuperPower::SWIM);
  EXPECT_EQ(ai.currentHero->type, HeroType::FLASH);  // never inside the report
  EXPECT_TRUE(ai.selectingNewHero());

  // Has to outlast the longest reaction time, or the pick might still be pending.
  Seconds(2.1);

  EXPECT_EQ(Picks(), 1);
  const HeroType picked = ai.currentHero->type;
  EXPECT_TRUE(picked == HeroType::AQUAMAN || picked == HeroType::SHARKBOY);
  EXPECT_FLOAT_EQ(ai.speedModifier, 0.25f);  // the change takes effect at the next report
  ai.OnReachObstacle(water, SuperPower::SWIM);
  EXPECT_FLOAT_EQ(ai.speedModifier, 2.0f);
  // The second report came from a racer that now fits, so another full wait must bring no new
  // pick.
  Seconds(2.1);
  EXPECT_EQ(Picks(), 1);
}

TEST_F(AICharacterTest, ThePickIsUniformAmongTheCandidates) {
  std::set<HeroType> seen;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    auto& ai = StartedRacer<AICharacter>({}, true);
    // Seeding comes after the racer has started, so draws made during its setup cannot shift the
    // result.
    rv::Random::Shared().InitState(seed);
    ai.SelectHero(SuperPower::SWIM);
    Seconds(2.1);
    seen.insert(ai.currentHero->type);
    w->Destroy(ai.gameObject());
  }
  // Both candidates must turn up over the twelve seeds. A run that kept FLASH or picked THING
  // would add a further entry and fail.
  EXPECT_EQ(seen, (std::set<HeroType>{HeroType::AQUAMAN, HeroType::SHARKBOY}));
}

TEST_F(AICharacterTest, LeavingAnObstacleAllowsTheNextChoice) {
  auto& ai = StartedRacer<AICharacter>({}, true);
  ai.SelectHero(SuperPower::SWIM);
  Seconds(2.1);
  ai.OnLeaveObstacle(Segment(), SuperPower::SWIM);
  EXPECT_FALSE(ai.selectingNewHero());
  // Puts the first pick more than the 0.5 s cooldown in the past, even if it came at the end of
  // the wait.
  Seconds(0.6);

  ai.KnockBack(SuperPower::SMASH, 5.0f, 0.3f);  // a knock-back also asks for a hero
  Seconds(2.1);

  EXPECT_EQ(Picks(), 2);
  EXPECT_EQ(ai.currentHero->type, HeroType::THING);
}

TEST_F(AICharacterTest, NoFittingHeroKeepsTheCurrentOne) {
  auto& ai = StartedRacer<AICharacter>({}, true);
  ai.SelectHero(SuperPower::LASER);
  Seconds(2.1);
  EXPECT_EQ(Picks(), 0);
  EXPECT_EQ(ai.currentHero->type, HeroType::FLASH);
}

TEST_F(AICharacterTest, AQuickPickStillRespectsTheCooldown) {
  std::uint32_t seed = 1;
  while (FirstDelay(seed) > 0.3f) ++seed;
  auto& ai = StartedRacer<AICharacter>({}, true);
  // Starts the cooldown that the pick is meant to run into.
  ai.ChangeHero(HeroType::THING, true);
  rv::Random::Shared().InitState(seed);

  ai.SelectHero(SuperPower::SWIM);
  // The pick is due within 0.3 s and the cooldown lasts 0.5 s, so at 0.36 s the attempt has been
  // made while changes are still refused.
  Seconds(0.36);

  EXPECT_EQ(Picks(), 1);                             // the attempt was made ...
  EXPECT_EQ(ai.currentHero->type, HeroType::THING);  // ... and refused
}

TEST_F(AICharacterTest, APickDueAfterTheRaceOrTheRacerEndedDoesNothing) {
  auto& ended = StartedRacer<AICharacter>({}, true);
  auto& destroyed = Racer<AICharacter>({0, 0, 2}, true);
  Seconds(0.02);
  ended.SelectHero(SuperPower::SWIM);
  destroyed.SelectHero(SuperPower::SWIM);
  // Both selections are pending at this point; their delayed picks must notice the end of the race
  // or the loss of the racer.
  GameEvents::EnterLevelComplete(LevelCompleteState::AI_WINS);
  w->Destroy(destroyed.gameObject());
  Seconds(2.1);
  EXPECT_EQ(Picks(), 0);
  EXPECT_EQ(ended.currentHero->type, HeroType::FLASH);
}

TEST_F(AICharacterTest, RegistryHoldsTheLiveAIRacers) {
  auto& first = Racer<AICharacter>({}, true);
  auto& second = Racer<AICharacter>({0, 0, 2}, true);
  // The registry is static, so a count of two also shows that no racer from an earlier test is
  // left in it.
  ASSERT_EQ(AICharacter::objects.size(), 2u);
  EXPECT_EQ(AICharacter::objects[0].get(), &first);
  EXPECT_EQ(AICharacter::objects.size(), 2u);

  w->Destroy(first.gameObject());
  Seconds(0.02);

  ASSERT_EQ(AICharacter::objects.size(), 1u);
  // The survivor moves up to index 0: dead entries are removed rather than left as empty handles.
  EXPECT_EQ(AICharacter::objects[0].get(), &second);
  EXPECT_EQ(AICharacter::objects.size(), 1u);
}

}  // namespace
}  // namespace game::test
