/*
 * Takes the win celebration through a race once for each of three outcomes. The constructor builds
 * the scene and raises the level-begin event; the test body then raises level complete and reset,
 * running frames after each, and reads the crown, the particle counts and the winner. Expected
 * positions come from the fixed racer positions plus the component's own offsets, so retuning
 * those offsets does not break the test.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <optional>

#include "game/core/GameEvents.h"
#include "game/feedback/WinCelebration.h"
#include "game/racers/AICharacter.h"
#include "game/racers/PlayerCharacter.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// The racers stand about 2.8 units apart, far more than the 1e-4 tolerance, so celebrating the
// wrong one fails the position checks.
constexpr glm::vec3 kPlayerAt{40.0f, 0.0f, 1.0f};
constexpr glm::vec3 kRivalAt{38.0f, 0.0f, -1.0f};

// A celebration with a burst of two effects and a crown, and both racers on the track.
class WinCelebrationTest : public ::testing::TestWithParam<LevelCompleteState> {
 protected:
  WinCelebrationTest() {
    rv::GameObject& holder = world->CreateGameObject("WinCelebration");
    // The holder stays inactive until burst and crown are assigned, so the component does not
    // become active with empty references.
    holder.SetActive(false);
    rv::GameObject& burstObject = world->CreateGameObject("Burst");
    burstObject.transform().SetParent(&holder.transform(), false);
    burst = &AddEffect(burstObject);
    // Confetti hangs below the burst, not beside it, so that the test can see whether starting the
    // burst also starts its child effects.
    rv::GameObject& confetti = world->CreateGameObject("Confetti");
    confetti.transform().SetParent(&burstObject.transform(), false);
    child = &AddEffect(confetti);
    rv::GameObject& crown = world->CreateGameObject("Crown");
    crown.transform().SetParent(&holder.transform(), false);
    celebration = &holder.AddComponent<WinCelebration>();
    celebration->burst = burstObject;
    celebration->crown = crown;
    holder.SetActive(true);

    player = &Spawn<PlayerCharacter>("Player", kPlayerAt, false);
    rival = &Spawn<AICharacter>("Rival", kRivalAt, true);
    // This frame lets the new components start before the level-begin event arrives.
    world.Tick();
    GameEvents::EnterLevelBegin();
    world.Tick();
  }

  // With playOnAwake off and no continuous emission, particles can come only from the burst of 20,
  // so a count of zero means the effect has not been played. The lifetime of 1.5 s outlasts the
  // ten steps of 0.02 s, 0.2 s in all, after which the particles are counted.
  static rv::ParticleSystem& AddEffect(rv::GameObject& object) {
    auto& effect = object.AddComponent<rv::ParticleSystem>();
    effect.playOnAwake = false;
    effect.loop = false;
    effect.emissionRate = 0.0f;
    effect.burstCount = 20;
    effect.maxParticles = 20;
    effect.startLifetime = 1.5f;
    return effect;
  }

  // The object is inactive while isAI and the position are set, so the racer has both when it
  // becomes active.
  template <class Racer>
  Racer& Spawn(const char* name, glm::vec3 at, bool isAI) {
    rv::GameObject& object = world->CreateGameObject(name);
    object.SetActive(false);
    Racer& racer = object.AddComponent<Racer>();
    racer.isAI = isAI;
    object.transform().SetPosition(at);
    object.SetActive(true);
    return racer;
  }

  // An empty result stands for an outcome without a winner, which sends the test down its
  // early-return branch.
  std::optional<glm::vec3> Winner(LevelCompleteState state) const {
    if (state == LevelCompleteState::PLAYER_WINS) return kPlayerAt;
    if (state == LevelCompleteState::AI_WINS) return kRivalAt;
    return std::nullopt;
  }
  bool CrownShown() const { return celebration->crown->activeSelf(); }

  rv::test::TestWorld world;
  // These pointers do not own anything; the objects belong to the world above.
  WinCelebration* celebration = nullptr;
  rv::ParticleSystem* burst = nullptr;
  rv::ParticleSystem* child = nullptr;
  PlayerCharacter* player = nullptr;
  AICharacter* rival = nullptr;
};

TEST_P(WinCelebrationTest, TheWinnerIsCelebratedUntilTheResetAndTheGameDrawsNoNumberForIt) {
  const LevelCompleteState outcome = GetParam();
  EXPECT_FALSE(CrownShown()) << "hidden during the race";
  EXPECT_EQ(burst->particleCount() + child->particleCount(), 0u);

  // A copy of the generator's state, taken just before the celebration can start.
  const rv::Random sharedBefore = rv::Random::Shared();
  GameEvents::EnterLevelComplete(outcome);
  world.Tick(0.02, 10);
  rv::Random untouched = sharedBefore;
  // Both generators draw one number here. They agree because their states are still equal; a
  // single extra draw by the celebration would put the shared one a step ahead.
  EXPECT_EQ(rv::Random::Shared().NextUInt(), untouched.NextUInt())
      << "the celebration draws nothing from the shared generator";

  const std::optional<glm::vec3> winner = Winner(outcome);
  if (!winner) {
    EXPECT_EQ(celebration->winner(), nullptr) << "a fall has no winner";
    EXPECT_FALSE(CrownShown());
    EXPECT_EQ(burst->particleCount() + child->particleCount(), 0u);
    return;
  }
  rv::GameObject& expected =
      outcome == LevelCompleteState::PLAYER_WINS ? player->gameObject() : rival->gameObject();
  EXPECT_EQ(celebration->winner(), &expected);
  EXPECT_GT(burst->particleCount(), 0u) << "the burst went off";
  EXPECT_GT(child->particleCount(), 0u) << "with the effects below it";
  EXPECT_LT(glm::distance(burst->transform().position(), *winner + celebration->burstOffset),
            1e-4f);
  ASSERT_TRUE(CrownShown());
  EXPECT_LT(
      glm::distance(celebration->crown->transform().position(), *winner + celebration->crownOffset),
      1e-4f);

  // The crown follows the winner if it is moved.
  expected.transform().SetPosition(*winner + glm::vec3(1, 0, 0));
  // One frame is enough for the crown to catch up, so its position has to be updated while it is
  // shown and not just when the race ends.
  world.Tick();
  EXPECT_LT(glm::distance(celebration->crown->transform().position(),
                          *winner + glm::vec3(1, 0, 0) + celebration->crownOffset),
            1e-4f);

  GameEvents::EnterReset();
  world.Tick();
  EXPECT_FALSE(CrownShown());
  EXPECT_EQ(celebration->winner(), nullptr);
  EXPECT_EQ(burst->particleCount() + child->particleCount(), 0u) << "cleared for the menu";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, WinCelebrationTest,
                         ::testing::Values(LevelCompleteState::PLAYER_WINS,
                                           LevelCompleteState::AI_WINS,
                                           LevelCompleteState::PLAYER_DIED),
                         [](const ::testing::TestParamInfo<LevelCompleteState>& param) {
                           // The returned text becomes part of the test name, so it must be unique
                           // and use only letters, digits or underscores. The default branch
                           // serves PLAYER_DIED, the one remaining value in the list.
                           switch (param.param) {
                             case LevelCompleteState::PLAYER_WINS:
                               return "PlayerWins";
                             case LevelCompleteState::AI_WINS:
                               return "RivalWins";
                             default:
                               return "PlayerFell";
                           }
                         });

}  // namespace
}  // namespace game
