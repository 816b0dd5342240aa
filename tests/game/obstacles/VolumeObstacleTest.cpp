/*
 * Checks how trigger volumes turn a racer's contact into reach and leave reports. The tests call
 * the trigger handlers directly with a collider, and a recording racer keeps the reports for the
 * assertions. Volumes with a linked obstacle report that object, the generic volume reports its
 * segment, and a swing holds on to the last racer it saw until its animation ends. The last test
 * covers the content check for a missing link.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/obstacles/ClimbObstacle.h"
#include "game/obstacles/FlyObstacle.h"
#include "game/obstacles/FreezeObstacle.h"
#include "game/obstacles/GenericObstacle.h"
#include "game/obstacles/LaserObstacle.h"
#include "game/obstacles/SwingAnimationCallbacks.h"
#include "game/obstacles/SwingObstacle.h"
#include "game/obstacles/WaterObstacle.h"
#include "platform/engine/World.h"
#include "tests/game/obstacles/RaceFixture.h"

namespace game {
namespace {

using test::RaceFixture;
using test::RecordingRacer;

class VolumeObstacleTest : public RaceFixture {
 protected:
  // Bound while the fixture is constructed, after the base class, so the base must be able to
  // build a segment before SetUp runs.
  rv::GameObject& segment = Segment();
};

TEST_F(VolumeObstacleTest, EachVolumeReportsItsPowerWithItsObstacleOnReachAndLeave) {
  struct Case {
    const char* name;
    // Returns the base type so that one table can hold five different component types.
    std::function<VolumeObstacle&(rv::GameObject&)> add;
    SuperPower power;
  };
  const Case cases[] = {
      {"climb",
       [](rv::GameObject& o) -> VolumeObstacle& { return o.AddComponent<ClimbObstacle>(); },
       SuperPower::CLIMB},
      {"fly", [](rv::GameObject& o) -> VolumeObstacle& { return o.AddComponent<FlyObstacle>(); },
       SuperPower::FLY},
      {"freeze",
       [](rv::GameObject& o) -> VolumeObstacle& { return o.AddComponent<FreezeObstacle>(); },
       SuperPower::FREEZE},
      {"laser",
       [](rv::GameObject& o) -> VolumeObstacle& { return o.AddComponent<LaserObstacle>(); },
       SuperPower::LASER},
      {"water",
       [](rv::GameObject& o) -> VolumeObstacle& { return o.AddComponent<WaterObstacle>(); },
       SuperPower::SWIM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rv::GameObject& body = Child(segment, "Body");
    VolumeObstacle& volume = c.add(Child(segment, "Volume"));
    volume.obstacle = rv::Ref<rv::GameObject>(body);
    // A new racer for each case starts with an empty report list, so the counts below need no
    // reset.
    RecordingRacer& racer = Racer({0, 0, 0}, flash);

    volume.OnTriggerStay(ColliderOf(racer));
    volume.OnTriggerStay(ColliderOf(racer));
    volume.OnTriggerExit(ColliderOf(racer));

    // Two stays and one exit give three reports: repeated stays are passed on one by one, not
    // merged. A failed ASSERT leaves the whole test, so the later cases would not run.
    ASSERT_EQ(racer.reports.size(), 3u);
    EXPECT_EQ(racer.Count(true, c.power), 2);
    EXPECT_EQ(racer.Count(false, c.power), 1);
    // The body is a sibling of the volume, so this fails if a volume reports its own object or its
    // parent.
    for (const auto& report : racer.reports) EXPECT_EQ(report.obstacle, &body);
  }
}

TEST_F(VolumeObstacleTest, CollidersThatAreNoRacerAreIgnored) {
  auto& volume = Child(segment, "Volume").AddComponent<FlyObstacle>();
  volume.obstacle = rv::Ref<rv::GameObject>(Child(segment, "Gap"));
  auto& swing = Child(segment, "Swing").AddComponent<SwingObstacle>();
  rv::GameObject& rock = w->CreateGameObject("Rock");
  auto& rockCollider = rock.AddComponent<rv::BoxCollider>();
  RecordingRacer& racer = Racer({0, 0, 0}, flash);

  // Gives the swing a racer to remember and produces the single report counted at the end; the
  // three rock calls must add nothing to it.
  swing.OnTriggerStay(ColliderOf(racer));
  volume.OnTriggerStay(rockCollider);
  volume.OnTriggerExit(rockCollider);
  swing.OnTriggerStay(rockCollider);  // keeps the racer it saw last

  EXPECT_EQ(swing.character().get(), &racer);
  EXPECT_EQ(racer.reports.size(), 1u);
}

TEST_F(VolumeObstacleTest, GenericObstacleReportsItsPowerWithItsSegment) {
  // An extra level between volume and segment: the volume's parent is the passage, so reporting
  // the parent instead of the segment would fail below.
  rv::GameObject& passage = Child(segment, "Passage");
  auto& generic = Child(passage, "Volume").AddComponent<GenericObstacle>();
  // No power is set here, so the test rests on the component's default; if that changes, stop
  // before the counts mislead.
  ASSERT_EQ(generic.power, SuperPower::SHRINK);
  RecordingRacer& racer = Racer({0, 0, 0}, flash);

  generic.OnTriggerStay(ColliderOf(racer));
  generic.OnTriggerExit(ColliderOf(racer));

  ASSERT_EQ(racer.reports.size(), 2u);
  EXPECT_EQ(racer.Count(true, SuperPower::SHRINK), 1);
  EXPECT_EQ(racer.Count(false, SuperPower::SHRINK), 1);
  EXPECT_EQ(racer.reports[0].obstacle, &segment);
  EXPECT_EQ(racer.reports[1].obstacle, &segment);
}

TEST_F(VolumeObstacleTest, OnlyTheEndOfTheSwingAnimationReleasesTheLastRacerSeen) {
  rv::GameObject& swingObject = Child(segment, "Swing");
  auto& swing = swingObject.AddComponent<SwingObstacle>();
  auto& callbacks = Child(swingObject, "Rope").AddComponent<SwingAnimationCallbacks>();
  // The listener is a pair of target object and method name, so renaming OnSwingComplete breaks
  // the link without a compile error.
  callbacks.onSwingAnimationComplete = {{rv::Ref<rv::GameObject>(swingObject), "OnSwingComplete"}};
  RecordingRacer& first = Racer({0, 0, 0}, flash);
  RecordingRacer& last = Racer({0, 0, 2}, flash, true);

  swing.OnTriggerStay(ColliderOf(first));
  swing.OnTriggerStay(ColliderOf(last));
  // Leaving the trigger must not release the racer, because it is still hanging on the swing until
  // the animation is over.
  swing.OnTriggerExit(ColliderOf(last));
  EXPECT_EQ(last.Count(false, SuperPower::SWING), 0);
  // Reach carries the swing object itself, while the release at the end of the test carries the
  // segment.
  EXPECT_EQ(first.reports[0].obstacle, &swingObject);

  // The animation's end event calls the method by name.
  EXPECT_EQ(callbacks.gameObject().SendMessage("OnSwingAnimationComplete"), 1);

  EXPECT_EQ(first.Count(false, SuperPower::SWING), 0);
  // Must be an ASSERT: it proves the list is not empty before back() is read.
  ASSERT_EQ(last.Count(false, SuperPower::SWING), 1);
  EXPECT_EQ(last.reports.back().obstacle, &segment);
}

TEST_F(VolumeObstacleTest, ASwingEndingAfterItsRacerIsGoneDoesNothing) {
  auto& swing = Child(segment, "Swing").AddComponent<SwingObstacle>();
  RecordingRacer& racer = Racer({0, 0, 0}, flash);
  swing.OnTriggerStay(ColliderOf(racer));
  w->Destroy(racer.gameObject());
  w.Tick(0.02);

  // The swing still has a racer on record from the stay above, but that racer has been destroyed,
  // so the callback has to check its handle before reporting.
  swing.OnSwingComplete();

  EXPECT_FALSE(swing.character());
}

TEST_F(VolumeObstacleTest, AVolumeWithoutAnObstacleFailsItsContentCheck) {
  auto& volume = Child(segment, "Volume").AddComponent<ClimbObstacle>();
  // Validate yields a message when something is wrong and an empty optional otherwise. The ASSERT
  // protects the dereference on the next line.
  ASSERT_TRUE(volume.Validate().has_value());
  // The message has to name the object so that the faulty volume can be found in a level.
  EXPECT_NE(volume.Validate()->find("Volume"), std::string::npos);
  volume.obstacle = rv::Ref<rv::GameObject>(Child(segment, "Wall"));
  EXPECT_FALSE(volume.Validate().has_value());
}

}  // namespace
}  // namespace game
