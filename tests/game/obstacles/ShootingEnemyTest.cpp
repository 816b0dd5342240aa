#include <gtest/gtest.h>

#include "framework/utility/CInvoker.h"
#include "game/obstacles/ShootingEnemySmashObstacle.h"
#include "platform/engine/Animator.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/World.h"
#include "tests/game/obstacles/RaceFixture.h"

namespace game {
namespace {

using test::RaceFixture;
using test::RecordingRacer;

// The shooter stands at x = 10 and looks towards -x over 8 units.
class ShootingEnemyTest : public RaceFixture {
 protected:
  // Game time past the first interval, so the first probe can shoot.
  void SetUp() override {
    RaceFixture::SetUp();
    Seconds(1.0);
  }
  ShootingEnemySmashObstacle& Shooter(float x = 10.0f) {
    rv::GameObject& object = Child(segment, "Shooter");
    object.SetActive(false);
    object.transform().SetPosition({x, 0, 0});
    object.AddComponent<rv::Rigidbody>();
    auto& shooter = object.AddComponent<ShootingEnemySmashObstacle>();
    shooter.range = 8.0f;
    shooter.triggerObject = rv::Ref<rv::GameObject>(Child(object, "Volume"));
    Child(object, "Model").AddComponent<rv::Animator>();
    rv::GameObject& muzzle = Child(object, "Muzzle");
    muzzle.transform().SetPosition({x - 0.5f, 1.5f, 0});
    shooter.shootPoint = rv::Ref<rv::GameObject>(muzzle);
    shooter.tracer =
        rv::Ref<rv::LineRenderer>(Child(object, "Tracer").AddComponent<rv::LineRenderer>());
    object.SetActive(true);
    return shooter;
  }
  // A racer in the line of sight: its box spans heights 0.5 to 1.5 around the probe's height 1.
  RecordingRacer& Target(Hero& hero, float x = 5.0f) { return Racer({x, 1.0f, 0}, hero); }

  rv::GameObject& segment = Segment();
};

TEST_F(ShootingEnemyTest, ABulletproofRacerSeesATracerEveryFifthOfASecondButIsNeverHit) {
  auto& shooter = Shooter();
  RecordingRacer& racer = Target(bulletproof);
  ASSERT_FALSE(shooter.tracer->enabled());

  int tracersShown = 0;
  bool wasShown = false;
  for (int frame = 0; frame < 100; ++frame) {  // 2 s
    w.Tick(0.02);
    const bool shown = shooter.tracer->enabled();
    tracersShown += shown && !wasShown;
    wasShown = shown;
  }

  // A shot about every 0.2 s from the first frame on, each landing 0.5 s later and shown for
  // 0.15 s: seven or eight tracers within 2 s.
  EXPECT_GE(tracersShown, 7);
  EXPECT_LE(tracersShown, 8);
  EXPECT_TRUE(racer.knockBacks.empty());
  EXPECT_TRUE(shooter.anim->GetBool("Shooting"));
  EXPECT_EQ(shooter.tracer->GetPosition(0), shooter.shootPoint->transform().position());
  EXPECT_EQ(shooter.tracer->GetPosition(1), racer.transform().position() + glm::vec3(0, 1.25f, 0));
}

TEST_F(ShootingEnemyTest, AShotLandsHalfASecondOfRealTimeAfterItWasFired) {
  auto& shooter = Shooter();
  RecordingRacer& racer = Target(flash);

  w.Tick(0.02);  // sees the racer and fires
  ASSERT_NEAR(shooter.lastShot, 1.0f, 1e-4f);
  w->time().SetTimeScale(0.0f);  // real time goes on while the game is stopped
  Seconds(0.44);
  EXPECT_TRUE(racer.knockBacks.empty());
  Seconds(0.1);
  EXPECT_EQ(racer.knockBacks, std::vector<SuperPower>{SuperPower::SMASH});
}

TEST_F(ShootingEnemyTest, SeesOnlyRacersAheadWithinRange) {
  Shooter();
  RecordingRacer& behind = Target(flash, 12.0f);
  RecordingRacer& far = Target(flash, 1.0f);

  Seconds(1.0);

  EXPECT_TRUE(behind.knockBacks.empty());
  EXPECT_TRUE(far.knockBacks.empty());
}

TEST_F(ShootingEnemyTest, ASmashedShooterStopsButItsScheduledShotStillLands) {
  auto& shooter = Shooter();
  RecordingRacer& racer = Target(flash);
  w.Tick(0.02);
  const float firstShot = shooter.lastShot;

  shooter.Smash(Racer({0, 0, 3}, smasher));
  Seconds(1.0);

  EXPECT_EQ(shooter.lastShot, firstShot);
  EXPECT_EQ(racer.knockBacks.size(), 1u);
}

TEST_F(ShootingEnemyTest, DestroyingShootersCancelsEveryPendingShotEvenOnesFiredThisFrame) {
  // The scheduler runs before the shooters in each frame, so a shot fired in the last frame is
  // still waiting to be taken into its list: cancellation cannot see it yet.
  Halvora::Utility::CInvoker::Instance();
  auto& first = Shooter(10.0f);
  auto& second = Shooter(9.0f);
  RecordingRacer& racer = Target(flash);
  Seconds(0.3);  // shots of earlier frames
  first.lastShot = second.lastShot = -1.0f;
  w.Tick(0.02);  // and a shot of each in this very frame

  w->Destroy(first.gameObject());
  w->Destroy(second.gameObject());
  Seconds(1.0);

  EXPECT_TRUE(racer.knockBacks.empty());
}

TEST_F(ShootingEnemyTest, AShotWhoseTargetIsGoneDoesNothing) {
  Shooter();
  RecordingRacer& racer = Target(flash);
  w.Tick(0.02);

  w->Destroy(racer.gameObject());
  Seconds(1.0);  // the shot comes due with no racer: no crash, nothing to hit

  EXPECT_EQ(w.console.Count(rv::LogChannel::Error), 0);
}

}  // namespace
}  // namespace game
