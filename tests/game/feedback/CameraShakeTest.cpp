/*
 * Checks the camera's shake and the phone's pulse when the player changes hero. A change gives one
 * pulse at once and a shake of about 0.3 s of game time; one hero type also starts a heavy shake
 * that lasts until the next change or the end of the race. The tests raise game events, tick
 * frames and measure how far the camera's local position is from its rest place. Pulses are
 * recorded by a device that the fixture installs process-wide and takes out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec3.hpp>
#include <vector>

#include "game/core/GameEvents.h"
#include "game/feedback/CameraShake.h"
#include "game/heroes/Hero.h"
#include "platform/android/DesktopHaptics.h"
#include "platform/engine/Random.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using rv::HapticKind;

constexpr glm::vec3 kRest{1.0f, 2.0f, 3.0f};

Hero HeroOf(HeroType type) {
  Hero hero;
  hero.type = type;
  return hero;
}

class CameraShakeTest : public ::testing::Test {
 protected:
  CameraShakeTest() {
    rv::Random::Shared().InitState(7);
    previous_ = rv::InstallHaptics(&device);
    rv::GameObject& rig = world->CreateGameObject("Rig");
    // The parent is moved away from the origin, so a shake that worked in world coordinates would
    // not bring the camera back to its local rest place.
    rig.transform().SetPosition({50.0f, 0.0f, 0.0f});
    rv::GameObject& camera = world->CreateGameObject("Camera", &rig.transform());
    camera.transform().SetLocalPosition(kRest);
    shake = &camera.AddComponent<CameraShake>();
    shake->heavyShakeAmount = 0.5f;
    shake->heavyShakeSpeed = 10.0f;
    // Runs the shaker's first frame before a test raises an event.
    world.Tick();
  }
  // The recording device dies with the fixture, so the process-wide pointer must be put back
  // before that.
  ~CameraShakeTest() override { rv::InstallHaptics(previous_); }

  glm::vec3 Displacement() const { return shake->transform().localPosition() - kRest; }
  bool AtRest() const { return Displacement() == glm::vec3(0.0f); }
  // Frames of 0.02 s of real time until the node is back at rest (at most `limit`).
  int FramesUntilRest(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      world.Tick();
      if (AtRest()) return frame;
    }
    // One above the limit means that rest was never reached, so the callers' upper bounds fail.
    return limit + 1;
  }

  rv::test::TestWorld world;
  rv::DesktopHaptics device;
  CameraShake* shake = nullptr;

 private:
  rv::IHaptics* previous_ = nullptr;
};

TEST_F(CameraShakeTest, HeroChangeGivesOneMediumPulseAndAShortShakeOnGameTime) {
  EXPECT_EQ(CameraShake::instance.get(), shake);
  GameEvents::EnterPlayerChangeHero(HeroOf(HeroType::FLASH));

  // No frame has passed since the event, so the pulse must come from the event call itself.
  EXPECT_EQ(device.pulses(), (std::vector<HapticKind>{HapticKind::MediumImpact}));
  EXPECT_FALSE(shake->isHeavy);
  world.Tick(0.02, 2);
  EXPECT_FALSE(AtRest()) << "the shake shows from the frame after its first step";
  // About 0.3 s of game time: 15 steps of 0.02 s, the last applied one frame later.
  const int frames = FramesUntilRest(40) + 2;
  EXPECT_GE(frames, 15);
  EXPECT_LE(frames, 18);
  world.Tick(0.02, 10);
  EXPECT_TRUE(AtRest()) << "no drift once the shake is over";
}

TEST_F(CameraShakeTest, ShakeTimeIsGameTime) {
  world->time().SetTimeScale(0.5f);
  GameEvents::EnterPlayerChangeHero(HeroOf(HeroType::FLASH));
  // At half speed the 0.3 s shake has 0.06 s of game time left after this, which takes about six
  // more frames of 0.01 s; the bound of 10 leaves some slack.
  world.Tick(0.02, 24);  // 0.48 s of real time, 0.24 s of game time
  EXPECT_FALSE(AtRest());
  EXPECT_LE(FramesUntilRest(40), 10);
}

// Amount 0.5: every displacement stays within it (no drift); a speed whose step exceeds a whole
// frame is held at one.
struct HeavyCase {
  float speed;
};
class HeavyShakeTest : public CameraShakeTest, public ::testing::WithParamInterface<HeavyCase> {};

TEST_P(HeavyShakeTest, DazuShakesWithinItsAmountUntilTheRaceEnds) {
  shake->heavyShakeSpeed = GetParam().speed;
  GameEvents::EnterPlayerChangeHero(HeroOf(HeroType::DAZU));
  EXPECT_TRUE(shake->isHeavy);

  int movingFrames = 0;
  glm::vec3 last = Displacement();
  // During the first 0.4 s the change shake may still add its own movement, so the amount is
  // checked only once it has run out.
  world.Tick(0.02, 20);  // past the change shake
  for (int frame = 0; frame < 200; ++frame) {
    world.Tick();
    const glm::vec3 d = Displacement();
    for (int axis = 0; axis < 3; ++axis) ASSERT_LE(std::abs(d[axis]), 0.5f + 1e-4f) << frame;
    if (d != last) ++movingFrames;
    last = d;
  }
  // A few frames may repeat the previous position, but a shake that stalled would fall well below
  // this.
  EXPECT_GE(movingFrames, 195);

  GameEvents::EnterLevelComplete(LevelCompleteState::PLAYER_WINS);
  EXPECT_FALSE(shake->isHeavy);
  EXPECT_LE(FramesUntilRest(5), 2);
  world.Tick(0.02, 20);
  EXPECT_TRUE(AtRest());
}

INSTANTIATE_TEST_SUITE_P(Speeds, HeavyShakeTest,
                         ::testing::Values(HeavyCase{10.0f}, HeavyCase{100.0f}));

TEST_F(CameraShakeTest, ChangingAwayFromDazuStopsTheHeavyShakeAfterTheChangeShake) {
  GameEvents::EnterPlayerChangeHero(HeroOf(HeroType::DAZU));
  world.Tick(0.02, 50);
  GameEvents::EnterPlayerChangeHero(HeroOf(HeroType::AQUAMAN));

  EXPECT_FALSE(shake->isHeavy);
  // Both changes pulse, including the one that ends the heavy shake.
  EXPECT_EQ(device.pulses().size(), 2u);
  // The same upper bound as for an ordinary change: the heavy shake adds nothing to it.
  EXPECT_LE(FramesUntilRest(40), 18);
  world.Tick(0.02, 10);
  EXPECT_TRUE(AtRest());
}

TEST_F(CameraShakeTest, DestroyedShakerHearsNoMoreChanges) {
  world->Destroy(shake->gameObject());
  world.Tick();
  EXPECT_FALSE(CameraShake::instance);

  // The hero type that would start a heavy shake, so a subscription left behind would be noticed
  // at once.
  GameEvents::EnterPlayerChangeHero(HeroOf(HeroType::DAZU));
  world.Tick();
  EXPECT_TRUE(device.pulses().empty());
}

}  // namespace
}  // namespace game
