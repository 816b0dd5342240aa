/*
 * Checks how metal obstacles treat a racer that cannot cut them and one that can. Helpers build
 * each obstacle under one shared segment, and the tests call CannotKill, Split or Validate on it
 * directly. Results are read from the recording racer's lists and from which scene objects are
 * active. Split finishes over several frames, so its tests step time forward to just before or
 * after the moment a step is due.
 */
#include <gtest/gtest.h>

#include "game/obstacles/LaserObstacle.h"
#include "game/obstacles/MetalEnemy.h"
#include "game/obstacles/MetalObstacle.h"
#include "game/track/SimpleVectorPath.h"
#include "platform/engine/Animator.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/World.h"
#include "tests/game/obstacles/RaceFixture.h"

namespace game {
namespace {

using test::RaceFixture;
using test::RecordingRacer;

class MetalObstacleTest : public RaceFixture {
 protected:
  // A metal obstacle at x, its scene data filled by `fill` before its creation hook runs.
  template <class Metal, class Fill>
  Metal& Metal_(float x, Fill fill) {
    rv::GameObject& object = Child(segment, "Metal");
    // Kept inactive while its parts are added, because activation at the end runs the creation
    // hook and the references must be set by then.
    object.SetActive(false);
    object.transform().SetPosition({x, 0, 0});
    auto& metal = object.AddComponent<Metal>();
    metal.trigger = rv::Ref<rv::GameObject>(Child(object, "Volume"));
    metal.blocker = rv::Ref<rv::GameObject>(Child(object, "Blocker"));
    fill(metal);
    object.SetActive(true);
    return metal;
  }
  template <class Metal>
  Metal& Metal_(float x = 10.0f) {
    return Metal_<Metal>(x, [](Metal&) {});
  }
  MetalEnemy& Enemy(float x = 10.0f) {
    auto& enemy = Metal_<MetalEnemy>(x, [this](MetalEnemy& e) {
      rv::GameObject& rig = Child(e.gameObject(), "Rig");
      rig.AddComponent<rv::Animator>();
      e.rigObject = rv::Ref<rv::GameObject>(rig);
      rv::GameObject& pieces = Child(e.gameObject(), "Pieces");
      // Each piece gets its own renderer, since the dead colour is later checked piece by piece.
      for (const char* name : {"Top", "Bottom"})
        Child(pieces, name).AddComponent<rv::MeshRenderer>();
      e.splitObject = rv::Ref<rv::GameObject>(pieces);
      e.deadColor = {0.1f, 0.1f, 0.1f, 1.0f};
    });
    w.Tick(0.02);  // first frame: finds anim
    return enemy;
  }

  // Created while the fixture is constructed: the base's world already exists, but SetUp has not
  // run, so nothing here may depend on the registered layers.
  rv::GameObject& segment = Segment();
};

TEST_F(MetalObstacleTest, PlainMetalJustBlocksTheWrongHero) {
  auto& metal = Metal_<MetalObstacle>();
  // The front face is at 9.5 + 0.5 = 10, level with the obstacle, so distance cannot be what
  // spares the racer a knock-back.
  RecordingRacer& racer = Racer({9.5f, 1.0f, 0}, flash);

  metal.CannotKill(racer);

  EXPECT_TRUE(racer.knockBacks.empty());
  EXPECT_TRUE(metal.blocker->activeSelf());
}

TEST_F(MetalObstacleTest, AMetalEnemyPunchesOnlyARacerWithinOneUnit) {
  // The front faces come out at 9.5, 8.5 and 12.5: 0.5 short of the enemy, 1.5 short of it and 2.5
  // beyond it. Only the first is within one unit.
  struct Case {
    float racerX;
    bool knockedBack;
  };
  // The enemy stands at x = 10; the racer's box is 1 wide, so its front face is at racerX + 0.5.
  for (const Case& c : {Case{9.0f, true}, Case{8.0f, false}, Case{12.0f, false}}) {
    SCOPED_TRACE(c.racerX);
    auto& enemy = Enemy();
    RecordingRacer& racer = Racer({c.racerX, 1.0f, 0}, flash);
    w.Tick(0.02);

    enemy.CannotKill(racer);

    EXPECT_EQ(racer.knockBacks.size(), c.knockedBack ? 1u : 0u);
    if (c.knockedBack) {
      EXPECT_EQ(racer.knockBacks[0], SuperPower::LASER);
    }
    // The next pass builds a new pair around the same spot, so the old pair is destroyed and a
    // frame run before that.
    w->Destroy(enemy.gameObject());
    w->Destroy(racer.gameObject());
    w.Tick(0.02);
  }
}

TEST_F(MetalObstacleTest, SplitOpensAtOnceAndReleasesTheRacerAfterTheDelayInRealTime) {
  auto& metal = Metal_<MetalObstacle>();
  metal.gameObject().AddComponent<rv::Animator>();
  RecordingRacer& racer = Racer({9.0f, 1.0f, 0}, flash);

  metal.Split(racer, 1.5f);
  EXPECT_FALSE(metal.trigger->activeSelf());
  EXPECT_FALSE(metal.blocker->activeSelf());

  // With game time stopped, a delay counted in game time would never end and the release below
  // would not arrive.
  w->time().SetTimeScale(0.0f);
  // 1.4 s is 70 frames, still short of the 1.5 s delay; the 10 frames after the check bring it to
  // 1.6 s.
  Seconds(1.4);
  EXPECT_TRUE(racer.reports.empty());
  Seconds(0.2);
  ASSERT_EQ(racer.reports.size(), 1u);
  EXPECT_FALSE(racer.reports[0].reach);
  EXPECT_EQ(racer.reports[0].power, SuperPower::LASER);
  // The release names the segment, not the metal obstacle inside it.
  EXPECT_EQ(racer.reports[0].obstacle, &segment);
}

TEST_F(MetalObstacleTest, AMetalEnemyFallsIntoItsPiecesThenTakesTheDeadColour) {
  auto& enemy = Enemy();
  RecordingRacer& racer = Racer({9.0f, 1.0f, 0}, flash);
  ASSERT_FALSE(enemy.splitObject->activeSelf());

  enemy.Split(racer, 1.5f);
  // Stops 0.1 s after the delay, when the pieces are already shown but not yet recoloured. The
  // colour has to arrive by 3.1 s, after the further 1.5 s below.
  Seconds(1.6);

  EXPECT_EQ(racer.Count(false, SuperPower::LASER), 1);
  EXPECT_FALSE(enemy.rigObject->activeSelf());
  ASSERT_TRUE(enemy.splitObject->activeSelf());
  rv::Transform& top = *enemy.splitObject->transform().GetChild(0);
  EXPECT_EQ(top.gameObject().layer(), Layer("Debris"));
  EXPECT_NE(top.gameObject().GetComponent<rv::MeshRenderer>()->material().color(), enemy.deadColor);

  Seconds(1.5);
  for (rv::Transform* piece : enemy.splitObject->transform().children()) {
    EXPECT_EQ(piece->gameObject().GetComponent<rv::MeshRenderer>()->material().color(),
              enemy.deadColor);
  }
}

TEST_F(MetalObstacleTest, SplitStepsAfterTheObstacleOrTheRacerIsGoneDoNothing) {
  auto& gone = Enemy();
  RecordingRacer& racer = Racer({9.0f, 1.0f, 0}, flash);
  gone.Split(racer, 1.5f);
  w->Destroy(gone.gameObject());  // a reset within the delay

  auto& kept = Enemy(20.0f);
  RecordingRacer& leaving = Racer({19.0f, 1.0f, 0}, flash);
  kept.Split(leaving, 1.5f);
  w->Destroy(leaving.gameObject());

  // Long enough for both the release at 1.5 s and the later recolouring to come due for either
  // pair.
  Seconds(3.5);

  // Only the first racer can be asked for its reports, as the leaving one no longer exists.
  EXPECT_TRUE(racer.reports.empty());
  EXPECT_TRUE(kept.splitObject->activeSelf());  // the obstacle's own steps still run
  EXPECT_EQ(w.console.Count(rv::LogChannel::Error), 0);
}

TEST_F(MetalObstacleTest, ContentRules) {
  auto& metal = Metal_<MetalObstacle>();
  // Validate returns a message when something is wrong and an empty optional when the content is
  // acceptable.
  EXPECT_TRUE(metal.Validate().has_value());  // no cut path
  auto& path = metal.gameObject().AddComponent<SimpleVectorPath>();
  path.points = {rv::Ref<rv::GameObject>(Child(metal.gameObject(), "A")),
                 rv::Ref<rv::GameObject>(Child(metal.gameObject(), "B"))};
  metal.path = rv::Ref<SimpleVectorPath>(path);
  EXPECT_FALSE(metal.Validate().has_value());

  rv::GameObject& volume = Child(segment, "LaserVolume");
  auto& laser = volume.AddComponent<LaserObstacle>();
  // A plain object without a metal component, so the reference is set but points at the wrong kind
  // of obstacle. The message must name the type it wants and stay on one line.
  laser.obstacle = rv::Ref<rv::GameObject>(Child(segment, "Wall"));
  ASSERT_TRUE(laser.Validate().has_value());
  EXPECT_NE(laser.Validate()->find("MetalObstacle"), std::string::npos);
  EXPECT_EQ(laser.Validate()->find('\n'), std::string::npos);
  laser.obstacle = rv::Ref<rv::GameObject>(metal.gameObject());
  EXPECT_FALSE(laser.Validate().has_value());
  // An unset reference is reported as well, not just a wrong one.
  laser.obstacle = nullptr;
  EXPECT_TRUE(laser.Validate().has_value());
}

}  // namespace
}  // namespace game
