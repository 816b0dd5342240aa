/*
 * Tests the behaviour racers share whatever obstacle they meet: changing hero, scaling, being
 * knocked back, running, falling, and reacting to the end of a level. Time moves only when a test
 * asks for it, so many checks sit just before or just after a time limit such as the 0.5 s change
 * cooldown. The fixture listens to the player's hero-change event and keeps the announced types.
 * Several tests turn onboarding on to lift the cooldown and isolate another rule.
 */
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "game/obstacles/MetalObstacle.h"
#include "game/track/SimpleVectorPath.h"
#include "platform/engine/Rigidbody.h"
#include "tests/game/racers/RacerFixture.h"

namespace game::test {
namespace {

class BaseCharacterTest : public RacerFixture {
 public:
  void SetUp() override {
    RacerFixture::SetUp();
    // The callback captures this and appends to announced, so the subscription must not outlive
    // the fixture.
    heroChanges_ = GameEvents::onPlayerChangeHero.Subscribe(
        [this](const Hero& hero) { announced.push_back(hero.type); });
  }

  // Dereferences currentHero without a check, so the racer must already have a hero.
  HeroType TypeOf(const BaseCharacter& racer) const { return racer.currentHero->type; }

  std::vector<HeroType> announced;

 private:
  // Declared after announced and therefore destroyed before it, since members are destroyed in
  // reverse order.
  rv::Subscription heroChanges_;
};

TEST_F(BaseCharacterTest, StartsAsFlashShowingItsModel) {
  auto& racer = Racer<PlayerCharacter>();
  // The racer needs a step to start before its hero and model can be read.
  Seconds(0.02);
  EXPECT_EQ(TypeOf(racer), HeroType::FLASH);
  EXPECT_EQ(racer.models->activeModel()->type, HeroType::FLASH);
  EXPECT_EQ(racer.anim->gameObject().name(), "ModelFLASH");
}

// The refusal rules, each from a racer that last changed hero 0.6 s ago.
struct ChangeCase {
  const char* name;
  // Onboarding lifts the cooldown and the cut rule, but a change to the same hero is refused even
  // then.
  bool onboarding;
  bool cutting;
  // Seconds between the set-up change to THING and the change under test. The values 0.4 and 0.6
  // lie on either side of the 0.5 s cooldown.
  float sinceLastChange;
  HeroType to;
  bool allowed;
};

class HeroChangeRules : public BaseCharacterTest,
                        public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(HeroChangeRules, ChangeIsAllowedOnlyOutsideCooldownAndCut) {
  const ChangeCase& row = GetParam();
  auto& racer = StartedRacer<PlayerCharacter>();
  // Starts the cooldown and accounts for the first announcement.
  racer.ChangeHero(HeroType::THING, true);
  ASSERT_EQ(TypeOf(racer), HeroType::THING);
  Seconds(row.sinceLastChange);
  loop->isOnboarding = row.onboarding;
  racer.isCutting = row.cutting;

  // allowHeroChange knows nothing of onboarding. In the row OnboardingWaivesCooldown, 0.1 s is
  // within the cooldown, so it returns false although ChangeHero then goes through.
  EXPECT_EQ(racer.allowHeroChange(), row.sinceLastChange > 0.5f && !row.cutting);
  racer.ChangeHero(row.to, true);

  EXPECT_EQ(TypeOf(racer), row.allowed ? row.to : HeroType::THING);
  // One announcement is from the set-up change to THING; a refused change must not add a second.
  EXPECT_EQ(announced.size(), row.allowed ? 2u : 1u);
}

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rules, HeroChangeRules,
    ::testing::Values(
        ChangeCase{"SameHero", false, false, 0.6f, HeroType::THING, false},
        ChangeCase{"SameHeroWhileOnboarding", true, false, 0.6f, HeroType::THING, false},
        ChangeCase{"WithinCooldown", false, false, 0.4f, HeroType::AQUAMAN, false},
        ChangeCase{"AfterCooldown", false, false, 0.6f, HeroType::AQUAMAN, true},
        ChangeCase{"DuringCut", false, true, 0.6f, HeroType::AQUAMAN, false},
        ChangeCase{"OnboardingWaivesCooldown", true, false, 0.1f, HeroType::AQUAMAN, true},
        ChangeCase{"OnboardingWaivesCut", true, true, 0.6f, HeroType::AQUAMAN, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(BaseCharacterTest, LaserCutBlocksChangesUntilItEnds) {
  auto& racer = StartedRacer<PlayerCharacter>();
  racer.ChangeHero(HeroType::CYCLOPS, true);
  // Lets the cooldown from the change to CYCLOPS run out, so that the refusal further down can
  // come only from the cut.
  Seconds(0.6);
  rv::GameObject& metal = Child(Segment(), "Metal", {3.0f, 0.0f, 0.0f});
  auto& obstacle = metal.AddComponent<MetalObstacle>();
  auto& path = Child(metal, "Cut").AddComponent<SimpleVectorPath>();
  path.points = {Node(path.gameObject(), "A", {0, 2, 0}), Node(path.gameObject(), "B", {})};
  obstacle.path = rv::Ref<SimpleVectorPath>(path);

  racer.OnReachObstacle(metal, SuperPower::LASER);
  // One second into a cut that takes 1.5 s. The last hero change is 1.6 s old by now, well past
  // the cooldown.
  Seconds(1.0);
  racer.ChangeHero(HeroType::THING, true);
  EXPECT_EQ(TypeOf(racer), HeroType::CYCLOPS);
  // Brings the time since the cut began to 1.6 s, just past its end.
  Seconds(0.6);
  racer.ChangeHero(HeroType::THING, true);
  EXPECT_EQ(TypeOf(racer), HeroType::THING);
}

TEST_F(BaseCharacterTest, AChangeDuringThePauseStartsNoCooldown) {
  auto& racer = StartedRacer<PlayerCharacter>();
  racer.ChangeHero(HeroType::THING, true);
  // Kept so that the paused change can be shown to leave the time stamp alone.
  const float changedAt = racer.lastHeroChange;
  Seconds(0.6);
  // Hero changes stay possible while the time scale is zero, as when the game is paused during
  // onboarding.
  loop->isOnboarding = true;
  w->time().SetTimeScale(0.0f);
  racer.ChangeHero(HeroType::AQUAMAN, true);
  EXPECT_EQ(TypeOf(racer), HeroType::AQUAMAN);
  EXPECT_FLOAT_EQ(racer.lastHeroChange, changedAt);

  w->time().SetTimeScale(1.0f);
  // The normal rules apply again. No time passes before the next change, so it is accepted only
  // because the cooldown still counts from THING, 0.6 s ago; a new stamp from the paused change
  // would make the gap zero.
  loop->isOnboarding = false;
  racer.ChangeHero(HeroType::SUPERMAN, true);
  EXPECT_EQ(TypeOf(racer), HeroType::SUPERMAN);
}

TEST_F(BaseCharacterTest, OnlyThePlayersRequestedChangesAreAnnounced) {
  auto& player = StartedRacer<PlayerCharacter>();
  auto& ai = Racer<AICharacter>({0, 0, 2}, true);
  Seconds(0.6);
  ai.ChangeHero(HeroType::THING, true);
  // The second argument tells whether the change was requested. With false the hero changes
  // silently, while the AI is silent even with true.
  player.ChangeHero(HeroType::THING, false);
  EXPECT_TRUE(announced.empty());
  // The silent change started a cooldown as well, so it has to run out before the next one.
  Seconds(0.6);
  player.ChangeHero(HeroType::AQUAMAN, true);
  EXPECT_EQ(announced, std::vector<HeroType>{HeroType::AQUAMAN});
}

TEST_F(BaseCharacterTest, ChangePopsTheNewModelInAndPlaysTheSwapEffect) {
  auto& racer = StartedRacer<PlayerCharacter>();
  racer.web = rv::Ref<rv::GameObject>(w->CreateGameObject("Web"));
  // A second handle to the same object, so the check at the end sees whether the web itself was
  // destroyed and not just whether the racer let go of it.
  const rv::Ref<rv::GameObject> web = racer.web;

  racer.ChangeHero(HeroType::THING, true);

  rv::GameObject& model = *racer.models->activeModel()->model;
  EXPECT_EQ(model.name(), "ModelTHING");
  EXPECT_EQ(racer.anim->gameObject().name(), "ModelTHING");
  EXPECT_EQ(StateOf(racer), "Run");
  EXPECT_TRUE(racer.characterSwapParticles->isPlaying());
  // The new model starts at zero size within the call, so it is not seen at full size for a frame
  // before it grows.
  EXPECT_FLOAT_EQ(model.transform().localScale().x, 0.0f);
  // Samples the growth part way. The wide bounds leave the exact easing curve open.
  Seconds(0.12);
  EXPECT_GT(model.transform().localScale().x, 0.2f);
  EXPECT_LT(model.transform().localScale().x, 0.8f);
  // Now 0.32 s after the change, when the growth must have reached full size exactly.
  Seconds(0.2);
  EXPECT_FLOAT_EQ(model.transform().localScale().x, 1.0f);
  EXPECT_FALSE(web);
}

TEST_F(BaseCharacterTest, AModelReshownDuringItsPopInEndsAtItsFullSize) {
  auto& racer = StartedRacer<PlayerCharacter>();
  loop->isOnboarding = true;
  racer.ChangeHero(HeroType::THING, true);
  // Stops THING's growth part way. When it is shown again, the target must be its real full size
  // and not the partial scale it was hidden at, or it would stay too small.
  Seconds(0.1);
  racer.ChangeHero(HeroType::FLASH, true);
  racer.ChangeHero(HeroType::THING, true);
  Seconds(0.4);
  // Both models took part in the quick changes, so both must end at full size, including FLASH,
  // which was hidden again at once.
  for (const HeroModel& entry : racer.models->heroModels) {
    if (entry.type == HeroType::THING || entry.type == HeroType::FLASH) {
      EXPECT_FLOAT_EQ(entry.model->transform().localScale().x, 1.0f) << HeroTypeName(entry.type);
    }
  }
}

TEST_F(BaseCharacterTest, EndedOrDeadRacersRefuseChanges) {
  auto& racer = StartedRacer<PlayerCharacter>();
  // Lifts the cooldown, so the refusals below are due to the racer having ended or died. Both
  // rules hold even during onboarding.
  loop->isOnboarding = true;
  racer.hasEnded = true;
  racer.ChangeHero(HeroType::THING, true);
  EXPECT_EQ(TypeOf(racer), HeroType::FLASH);
  // Cleared so that the second half tests isDead on its own.
  racer.hasEnded = false;
  racer.isDead = true;
  racer.ChangeHero(HeroType::THING, true);
  EXPECT_EQ(TypeOf(racer), HeroType::FLASH);
}

// Shrinking.

TEST_F(BaseCharacterTest, ShrinkHeroScalesToAFifthOverAQuarterSecondAndBack) {
  auto& racer = StartedRacer<PlayerCharacter>();
  racer.ChangeHero(HeroType::ANTMAN, true);
  // isSmall changes at once, while shrinking stays set for as long as the scale is still moving.
  EXPECT_TRUE(racer.isSmall);
  EXPECT_TRUE(racer.shrinking);
  // About half of the 0.25 s animation. A straight line would give 1 - 0.8 * 0.12 / 0.25, about
  // 0.62, and the bounds leave room for easing.
  Seconds(0.12);
  const float midway = racer.transform().localScale().x;
  EXPECT_GT(midway, 0.3f);
  EXPECT_LT(midway, 0.9f);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(racer.transform().localScale().x, 0.2f);
  EXPECT_FALSE(racer.shrinking);

  // Together with the 0.32 s above this passes the cooldown, so the change back is accepted.
  Seconds(0.3);
  racer.ChangeHero(HeroType::THING, true);
  EXPECT_FALSE(racer.isSmall);
  Seconds(0.32);
  EXPECT_FLOAT_EQ(racer.transform().localScale().x, 1.0f);
  EXPECT_FALSE(racer.unshrinking);
}

// Changes faster than the scale animation (possible while onboarding waives the cooldown) must
// end at the size of the last hero, with no flag left standing.
TEST_F(BaseCharacterTest, FastChangesEndAtTheLastHerosSizeWithNoFlagLeft) {
  // The sequences end small, large and small, and cross the running animation two to four times.
  const std::vector<std::vector<HeroType>> sequences = {
      {HeroType::ANTMAN, HeroType::FLASH, HeroType::ANTMAN},
      {HeroType::ANTMAN, HeroType::FLASH, HeroType::ANTMAN, HeroType::FLASH},
      {HeroType::ANTMAN, HeroType::THING, HeroType::ANTMAN, HeroType::THING, HeroType::ANTMAN},
  };
  for (const auto& sequence : sequences) {
    auto& racer = StartedRacer<PlayerCharacter>();
    loop->isOnboarding = true;
    for (HeroType type : sequence) {
      racer.ChangeHero(type, true);
      // Much shorter than the 0.25 s animation, so each change in the sequence interrupts the one
      // before it.
      Seconds(0.06);
    }
    // Enough for the last animation to finish, but still inside the 0.5 s cooldown: the change
    // further down works only because onboarding is still on.
    Seconds(0.4);
    const bool small = sequence.back() == HeroType::ANTMAN;
    EXPECT_FLOAT_EQ(racer.transform().localScale().x, small ? 0.2f : 1.0f) << sequence.size();
    EXPECT_EQ(racer.isSmall, small);
    EXPECT_FALSE(racer.shrinking);
    EXPECT_FALSE(racer.unshrinking);

    // And the next change still works both ways.
    racer.ChangeHero(small ? HeroType::FLASH : HeroType::ANTMAN, true);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(racer.transform().localScale().x, small ? 1.0f : 0.2f) << sequence.size();
    w->Destroy(racer.gameObject());
    // Back to the normal rules before the next sequence starts its own racer.
    loop->isOnboarding = false;
  }
}

// Knock-back.

TEST_F(BaseCharacterTest, KnockBackPushesBackOnceWithOnePulse) {
  auto& racer = StartedRacer<PlayerCharacter>({10.0f, 0.0f, 0.0f});
  // The racer has to be running, so that the push is seen to take over from the run and give it
  // back.
  racer.OnLevelBegin();
  const float before = racer.transform().position().x;

  racer.KnockBack(SuperPower::SMASH, 5.0f, 0.3f);
  // Arrives while the first push is under way and must be dropped, together with its pulse.
  racer.KnockBack(SuperPower::SMASH, 5.0f, 0.3f);
  EXPECT_TRUE(racer.knockBack);
  EXPECT_EQ(haptics.Count(rv::HapticKind::LightImpact), 1);
  // The push lasts 0.3 s. In the remaining 0.06 s the racer runs forward at 4 units a second,
  // which takes back about 0.24 of the 1.5 units.
  Seconds(0.36);

  EXPECT_FALSE(racer.knockBack);
  // The push goes towards negative x, against the running direction, so the difference is
  // positive.
  const float pushed = before - racer.transform().position().x;
  // 1.5 units, plus one frame's worth from the final step delivered twice, minus the running
  // frames after the push ended.
  EXPECT_GT(pushed, 1.2f);
  // Two pushes added together would come to about 3 units, so this bound also shows that the
  // second call was ignored.
  EXPECT_LT(pushed, 1.65f);
}

TEST_F(BaseCharacterTest, KnockBackStopsRunningAndTheAIFeelsNothing) {
  auto& ai = StartedRacer<AICharacter>({10.0f, 0.0f, 0.0f}, true);
  ai.OnLevelBegin();
  ai.KnockBack(SuperPower::BULLETPROOF, 0.0f, 0.3f);  // a push of no speed: only the pause
  const float before = ai.transform().position().x;
  // Still inside the 0.3 s knock-back. A racer that kept running would have moved visibly by now.
  Seconds(0.2);
  EXPECT_FLOAT_EQ(ai.transform().position().x, before);
  EXPECT_TRUE(haptics.pulses.empty());
}

TEST_F(BaseCharacterTest, KnockBackDueAfterTheRacerIsGoneDoesNothing) {
  auto& racer = StartedRacer<PlayerCharacter>();
  racer.KnockBack(SuperPower::SMASH, 5.0f, 0.3f);
  const rv::Ref<BaseCharacter> handle(racer);
  // Destroys the racer in the middle of the push, with its end still due. The following wait runs
  // past that moment, and nothing may touch the racer.
  Seconds(0.1);
  w->Destroy(racer.gameObject());
  Seconds(0.4);
  EXPECT_FALSE(handle);
}

// Running and the level events.

TEST_F(BaseCharacterTest, LevelBeginRunsForwardAtTheHerosSpeed) {
  auto& racer = StartedRacer<PlayerCharacter>();
  // Start from another state, so that finding Run afterwards proves the level start set it.
  racer.anim->Play("Defeat");
  GameEvents::EnterLevelBegin();
  EXPECT_TRUE(racer.isMoving);
  EXPECT_EQ(StateOf(racer), "Run");
  Seconds(1.0);
  // One second at FLASH's speed of 4 units a second, along positive x.
  EXPECT_NEAR(racer.transform().position().x, 4.0f, 0.05f);
  EXPECT_NEAR(racer.transform().position().y, 0.0f, 0.01f);
}

TEST_F(BaseCharacterTest, GravityIsAConstantRateOfFall) {
  // High enough that a second of falling does not reach the ground.
  auto& racer = StartedRacer<PlayerCharacter>({0.0f, 20.0f, 0.0f});
  racer.useGravity = true;
  racer.OnLevelBegin();
  Seconds(1.0);
  // The racer drops 9.8 units in the first second. With 9.8 as an acceleration it would have
  // dropped only about 4.9.
  EXPECT_NEAR(racer.transform().position().y, 20.0f - 9.8f, 0.05f);
}

TEST_F(BaseCharacterTest, FlyingHeroHoversOverTheFlyFloorAndIgnoresTheWaterHeight) {
  rv::GameObject& ledge = w->CreateGameObject("Ledge");
  ledge.SetLayer(Layer("FlyFloor"));
  ledge.transform().SetPosition({0.0f, 1.0f, 10.0f});
  // Centred on y = 1, the box has its top at 1.1, where the racer starts. The length keeps the
  // ledge under it for the full three seconds of running.
  ledge.AddComponent<rv::BoxCollider>().size = {400.0f, 0.2f, 2.0f};
  auto& racer = StartedRacer<PlayerCharacter>({0.0f, 1.1f, 10.0f});
  // Sets the hero directly, without the cooldown, announcement and model change that ChangeHero
  // brings.
  racer.currentHero = &HeroOf(HeroType::SUPERMAN);
  // A low target height as water would set it; a flying hero must not sink to it.
  racer.targetHeight = -3.0f;
  racer.OnLevelBegin();
  Seconds(3.0);
  // The top of the ledge at 1.1 plus a hover height of 1.2.
  EXPECT_NEAR(racer.transform().position().y, 1.1f + 1.2f, 0.02f);
}

// One outcome of the race with the animation state expected from either racer.
struct Ending {
  LevelCompleteState state;
  const char* player;
  const char* ai;
};

class LevelEnding : public BaseCharacterTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(LevelEnding, BothRacersStopTurnAndReactToTheOutcome) {
  auto& player = StartedRacer<PlayerCharacter>();
  auto& ai = Racer<AICharacter>({0, 0, 2}, true);
  // Both racers run first, so that stopping is a visible change.
  GameEvents::EnterLevelBegin();
  Seconds(0.5);

  GameEvents::EnterLevelComplete(GetParam().state);
  EXPECT_EQ(StateOf(player), GetParam().player);
  EXPECT_EQ(StateOf(ai), GetParam().ai);
  // Taken right after the event: the racer must stand still from here on, not coast to a halt.
  const float stoppedAt = player.transform().position().x;
  // Leaves time for the turn, which is not complete at once as the animation change is.
  Seconds(1.1);

  for (const BaseCharacter* racer :
       {static_cast<BaseCharacter*>(&player), static_cast<BaseCharacter*>(&ai)}) {
    EXPECT_TRUE(racer->hasEnded);
    EXPECT_FALSE(racer->isMoving);
    // The dot product of two unit vectors is 1 when they point the same way, so this asks for a
    // racer facing positive x.
    EXPECT_NEAR(glm::dot(racer->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
  }
  EXPECT_FLOAT_EQ(player.transform().position().x, stoppedAt);
}

// When the player dies there is no winner, so the AI shows Defeat as well.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LevelEnding,
    ::testing::Values(Ending{LevelCompleteState::PLAYER_WINS, "Victory", "Defeat"},
                      Ending{LevelCompleteState::AI_WINS, "Defeat", "Victory"},
                      Ending{LevelCompleteState::PLAYER_DIED, "Defeat", "Defeat"}));

TEST_F(BaseCharacterTest, RagdollIsFinalAndThrowsTheModelsBodiesAsDebris) {
  auto& racer = StartedRacer<PlayerCharacter>();
  rv::GameObject& model = *racer.models->activeModel()->model;
  auto& body = model.AddComponent<rv::Rigidbody>();
  // Starts out driven by the animation; the ragdoll must hand the body over to physics.
  body.isKinematic = true;

  racer.Ragdoll();

  EXPECT_TRUE(racer.isDead);
  EXPECT_FALSE(racer.controller->enabled());
  EXPECT_FALSE(racer.anim->enabled());
  EXPECT_FALSE(body.isKinematic);
  EXPECT_EQ(model.layer(), Layer("Debris"));
  // Checks the size of the spin and leaves its direction open.
  EXPECT_NEAR(glm::length(body.angularVelocity), 10.0f, 1e-3f);
  // Death is permanent for the racer: a later change must not bring up a new model.
  racer.ChangeHero(HeroType::THING, true);
  EXPECT_EQ(TypeOf(racer), HeroType::FLASH);
}

TEST_F(BaseCharacterTest, TeleportPlacesTheRacerAndKeepsTheMover) {
  auto& racer = StartedRacer<PlayerCharacter>();
  racer.Teleport({5.0f, 3.0f, 1.0f});
  // Compared exactly, since the position is set and not reached by a collision-checked move.
  EXPECT_EQ(racer.transform().position(), glm::vec3(5.0f, 3.0f, 1.0f));
  EXPECT_TRUE(racer.controller->enabled());
}

TEST_F(BaseCharacterTest, PlayerInstanceIsTheNewestPlayerRacer) {
  auto& first = Racer<PlayerCharacter>();
  auto& second = Racer<PlayerCharacter>({0, 0, 3});
  EXPECT_EQ(PlayerCharacter::instance.get(), &second);
  EXPECT_EQ(PlayerCharacter::instance.get(), &second);
  w->Destroy(second.gameObject());
  Seconds(0.02);
  // The instance does not fall back to the older racer, although that one is still alive.
  EXPECT_FALSE(PlayerCharacter::instance);
  (void)first;
}

}  // namespace
}  // namespace game::test
