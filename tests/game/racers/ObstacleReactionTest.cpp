/*
 * Tests what a racer does when an obstacle reports a power to it and when it leaves again. One
 * table pairs powers with heroes that have or lack them and checks speed, gravity and animation
 * right after the report; a second table covers what leaving restores. The remaining tests let
 * time run for effects that outlast the call: the delayed run after a smash, the snap onto a
 * swing, and the laser cut. Some of them destroy the racer or the obstacle part way, since the
 * delayed steps must cope with that.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/heroes/Laser.h"
#include "game/heroes/Web.h"
#include "game/heroes/WebBlack.h"
#include "game/obstacles/MetalObstacle.h"
#include "game/obstacles/SmashObstacle.h"
#include "game/obstacles/SwingObstacle.h"
#include "game/track/SimpleVectorPath.h"
#include "platform/engine/RecordingSoundPlayer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Template.h"
#include "tests/game/racers/RacerFixture.h"

namespace game::test {
namespace {

class ObstacleReactionTest : public RacerFixture {
 public:
  // A wall in a segment: kinematic body and the smash logic on one object.
  rv::GameObject& SmashWall() {
    rv::GameObject& wall = Child(Segment(), "Wall", {3.0f, 1.0f, 0.0f});
    wall.AddComponent<rv::Rigidbody>();
    wall.AddComponent<SmashObstacle>();
    return wall;
  }
  // Water whose origin (the surface) lies at -0.5.
  rv::GameObject& Water() { return Child(Segment(), "Water", {3.0f, -0.5f, 0.0f}); }
  // An object with no obstacle component, for powers whose reaction needs nothing from the
  // obstacle but the object itself.
  rv::GameObject& Plain() { return Child(Segment(), "Volume", {3.0f, 0.0f, 0.0f}); }
  rv::GameObject& Swing() {
    rv::GameObject& object = Child(Segment(), "Swing", {3.0f, 0.0f, 0.0f});
    auto& swing = object.AddComponent<SwingObstacle>();
    // The fixed point lies above and ahead of the rider node, which is a separate node because the
    // racer is attached to it and carried along.
    swing.swingStickyPoint = Node(object, "Sticky", {2.0f, 6.0f, 0.0f});
    swing.swingParent = Node(object, "Rider", {0.0f, 3.0f, 0.0f});
    auto& animator = swing.swingParent->AddComponent<rv::Animator>();
    // Idle comes first and SwingAcross must be started by the racer, so the table can tell whether
    // the reaction played it.
    animator.controller = rv::AnimatorController(
        {{"Idle", 1.0f, true, 1.0f, {}}, {"SwingAcross", 2.0f, false, 1.0f, {}}});
    swing.swingAnimation = rv::Ref<rv::Animator>(animator);
    // Must match a state name in the controller above, as the animation is started by this name.
    swing.sequence = "SwingAcross";
    return object;
  }
  rv::GameObject& Metal() {
    rv::GameObject& object = Child(Segment(), "Metal", {3.0f, 0.0f, 0.0f});
    auto& metal = object.AddComponent<MetalObstacle>();
    rv::GameObject& cut = Child(object, "Cut");
    auto& path = cut.AddComponent<SimpleVectorPath>();
    // The order gives the direction of the cut, from height 2 down to 0. The points are local to
    // the cut, which sits at x = 3.
    path.points = {Node(cut, "Top", {0.0f, 2.0f, 0.0f}), Node(cut, "Bottom", {0.0f, 0.0f, 0.0f})};
    metal.path = rv::Ref<SimpleVectorPath>(path);
    // Split turns this node off while cutting, so the tests read its active flag to see whether a
    // cut began.
    metal.trigger = Node(object, "Trigger", {});
    metal.blocker = Node(object, "Blocker", {});
    return object;
  }

  std::shared_ptr<const rv::Template> SparkTemplate() {
    rv::TemplateNode node;
    // The spawned object takes this name, and the laser tests look it up in the world by it.
    node.name = "Spark";
    return std::make_shared<rv::Template>("Spark.json", std::vector<rv::TemplateNode>{node});
  }
};

// One row of the reaction table: the power an obstacle reports, the hero the racer plays, and
// what the racer must look like right after the report. Every racer starts the report with
// speedModifier 0.7 and useGravity off, so "unchanged" is visible.
struct Reaction {
  const char* name;
  SuperPower power;
  HeroType hero;
  // A pointer to a member function, because the table is built before any fixture or world exists;
  // the running test builds the obstacle in its own world.
  rv::GameObject& (ObstacleReactionTest::*obstacle)();
  float speedModifier;
  bool useGravity;
  const char* state;  // the animation state after the report
  // May be null when speed, gravity and animation say enough; the test asks before calling it.
  std::function<void(ObstacleReactionTest&, BaseCharacter&, rv::GameObject&)> check;
};

class ReactionTable : public ObstacleReactionTest,
                      public ::testing::WithParamInterface<Reaction> {};

// The racer height at which a point kHeadHeight above it lies at -0.8, which is 0.3 under the
// water surface at -0.5.
const float kWaterHold = -0.5f - 0.3f - RacerFixture::kHeadHeight;

// A speed of 0.7 in a row means that the report left it alone, as for shrinking, swinging with the
// power and both bulletproof rows. In water without the power FLASH drops to 0.25 and THING to
// 0.5. SUPERMAN is slowed to 0.5 as well but keeps the Run state instead of treading water.
const std::vector<Reaction> kReactions = {
    {"SmashWithPower", SuperPower::SMASH, HeroType::THING, &ObstacleReactionTest::SmashWall, 1.0f,
     false, "Run",
     [](ObstacleReactionTest& t, BaseCharacter& racer, rv::GameObject& wall) {
       EXPECT_TRUE(wall.GetComponent<SmashObstacle>()->smashed);
       EXPECT_EQ(t.haptics.Count(rv::HapticKind::MediumImpact), 1);
       EXPECT_FLOAT_EQ(racer.targetHeight, 0.0f);  // released: the segment's end height
     }},
    {"SmashWithoutPower", SuperPower::SMASH, HeroType::FLASH, &ObstacleReactionTest::SmashWall,
     0.7f, false, "Run",
     [](ObstacleReactionTest& t, BaseCharacter&, rv::GameObject& wall) {
       EXPECT_FALSE(wall.GetComponent<SmashObstacle>()->smashed);
       EXPECT_TRUE(t.haptics.pulses.empty());
     }},
    {"SwimWithPower", SuperPower::SWIM, HeroType::AQUAMAN, &ObstacleReactionTest::Water, 2.0f,
     false, "Swimming",
     [](ObstacleReactionTest&, BaseCharacter& racer, rv::GameObject&) {
       EXPECT_NEAR(racer.targetHeight, kWaterHold, 1e-5f);
     }},
    {"SwimWithoutPowerFlash", SuperPower::SWIM, HeroType::FLASH, &ObstacleReactionTest::Water,
     0.25f, false, "Treading Water",
     [](ObstacleReactionTest&, BaseCharacter& racer, rv::GameObject&) {
       EXPECT_NEAR(racer.targetHeight, kWaterHold, 1e-5f);
     }},
    {"SwimWithoutPower", SuperPower::SWIM, HeroType::THING, &ObstacleReactionTest::Water, 0.5f,
     false, "Treading Water", nullptr},
    {"SwimWithoutPowerButFlying", SuperPower::SWIM, HeroType::SUPERMAN,
     &ObstacleReactionTest::Water, 0.5f, false, "Run", nullptr},
    {"FlyWithPower", SuperPower::FLY, HeroType::SUPERMAN, &ObstacleReactionTest::Plain, 2.0f, false,
     "Run", nullptr},
    {"FlyWithoutPower", SuperPower::FLY, HeroType::FLASH, &ObstacleReactionTest::Plain, 1.0f, true,
     "Run", nullptr},
    {"ClimbWithPower", SuperPower::CLIMB, HeroType::DAZU, &ObstacleReactionTest::Plain, 1.0f, false,
     "Climbing",
     [](ObstacleReactionTest&, BaseCharacter& racer, rv::GameObject&) {
       // Running stops while climbing. The report itself lifts the racer by one step, so the climb
       // goes on only as long as reports keep coming.
       EXPECT_FALSE(racer.isMoving);
       // One step's worth at the hero's speed.
       EXPECT_NEAR(racer.transform().position().y, 4.0f * RacerFixture::kDt, 1e-3f);
     }},
    {"ClimbWithoutPower", SuperPower::CLIMB, HeroType::FLASH, &ObstacleReactionTest::Plain, 1.0f,
     false, "Run",
     [](ObstacleReactionTest&, BaseCharacter& racer, rv::GameObject&) {
       EXPECT_TRUE(racer.isMoving);
       // Without the power the racer stays at its height and keeps running against the wall.
       EXPECT_NEAR(racer.transform().position().y, 0.0f, 1e-3f);
     }},
    {"SwingWithPower", SuperPower::SWING, HeroType::SPIDERMAN, &ObstacleReactionTest::Swing, 0.7f,
     false, "Swinging",
     [](ObstacleReactionTest& t, BaseCharacter& racer, rv::GameObject& swing) {
       const auto& obstacle = *swing.GetComponent<SwingObstacle>();
       EXPECT_TRUE(racer.pauseMovement);
       // The racer hangs from the animated rider node and is carried by it, which is why its own
       // movement is paused.
       EXPECT_EQ(racer.transform().parent(), &obstacle.swingParent->transform());
       EXPECT_EQ(obstacle.swingAnimation->currentStateName(), "SwingAcross");
       ASSERT_TRUE(racer.web);
       // The web belongs to the swing object and not to the moving rider node, since one of its
       // ends stays fixed.
       EXPECT_EQ(racer.web->transform().parent(), &swing.transform());
       EXPECT_NE(racer.web->GetComponent<Web>(), nullptr);
       // The two web types are separate components, so the plain one has to be present and the
       // black one absent.
       EXPECT_EQ(racer.web->GetComponent<WebBlack>(), nullptr);
       EXPECT_EQ(t.haptics.Count(rv::HapticKind::MediumImpact), 1);
     }},
    {"SwingWithPowerBlackWeb", SuperPower::SWING, HeroType::CATWOMAN, &ObstacleReactionTest::Swing,
     0.7f, false, "Swinging",
     [](ObstacleReactionTest&, BaseCharacter& racer, rv::GameObject&) {
       ASSERT_TRUE(racer.web);
       EXPECT_NE(racer.web->GetComponent<WebBlack>(), nullptr);
     }},
    {"SwingWithoutPower", SuperPower::SWING, HeroType::FLASH, &ObstacleReactionTest::Swing, 1.0f,
     true, "Run",
     [](ObstacleReactionTest&, BaseCharacter& racer, rv::GameObject&) {
       EXPECT_FALSE(racer.pauseMovement);
       EXPECT_FALSE(racer.web);
       // The test hung this racer under the swing beforehand, so the reaction has to detach it to
       // let it fall.
       EXPECT_EQ(racer.transform().parent(), nullptr);
     }},
    {"ShrinkWithPower", SuperPower::SHRINK, HeroType::ANTMAN, &ObstacleReactionTest::Plain, 0.7f,
     false, "Run",
     [](ObstacleReactionTest&, BaseCharacter& racer, rv::GameObject&) {
       // The layer alone decides whether the racer passes through, so the scale plays no part
       // here.
       EXPECT_EQ(racer.gameObject().layer(), RacerFixture::Layer("PlayerNoCollide"));
     }},
    {"ShrinkWithoutPower", SuperPower::SHRINK, HeroType::FLASH, &ObstacleReactionTest::Plain, 0.7f,
     false, "Run",
     [](ObstacleReactionTest&, BaseCharacter& racer, rv::GameObject&) {
       EXPECT_EQ(racer.gameObject().layer(), RacerFixture::Layer("Player"));
     }},
    {"FreezeWithPower", SuperPower::FREEZE, HeroType::FROZONE, &ObstacleReactionTest::Plain, 4.0f,
     false, "Ice Slide", nullptr},
    {"FreezeWithoutPower", SuperPower::FREEZE, HeroType::FLASH, &ObstacleReactionTest::Plain, 1.0f,
     true, "Run", nullptr},
    {"LaserWithPower", SuperPower::LASER, HeroType::CYCLOPS, &ObstacleReactionTest::Metal, 0.0f,
     false, "LaserBlast",
     [](ObstacleReactionTest&, BaseCharacter& racer, rv::GameObject& metal) {
       // isCutting also blocks hero changes until the cut is over.
       EXPECT_TRUE(racer.isCutting);
       ASSERT_TRUE(racer.laserLeft);
       ASSERT_TRUE(racer.laserRight);
       EXPECT_EQ(racer.laserLeft->name(), "LaserL");
       EXPECT_EQ(racer.laserRight->name(), "LaserR");
       EXPECT_EQ(racer.laserLeft->transform().parent(), &metal.transform());
       EXPECT_NE(racer.laserLeft->GetComponent<Laser>(), nullptr);
       // Split switched the volume off for the cut.
       EXPECT_FALSE(metal.GetComponent<MetalObstacle>()->trigger->activeSelf());
     }},
    {"LaserWithoutPower", SuperPower::LASER, HeroType::FLASH, &ObstacleReactionTest::Metal, 1.0f,
     false, "Run",
     [](ObstacleReactionTest&, BaseCharacter& racer, rv::GameObject& metal) {
       EXPECT_FALSE(racer.isCutting);
       EXPECT_FALSE(racer.laserLeft);
       // No cut began, so the volume stays on and can go on reporting to this racer.
       EXPECT_TRUE(metal.GetComponent<MetalObstacle>()->trigger->activeSelf());
     }},
    {"BulletproofWithPower", SuperPower::BULLETPROOF, HeroType::CAPTAINAMERICA,
     &ObstacleReactionTest::Plain, 0.7f, false, "Run", nullptr},
    {"BulletproofWithoutPower", SuperPower::BULLETPROOF, HeroType::FLASH,
     &ObstacleReactionTest::Plain, 0.7f, false, "Run", nullptr},
};

TEST_P(ReactionTable, RacerReactsToTheReportedPower) {
  const Reaction& row = GetParam();
  auto& racer = StartedRacer<PlayerCharacter>();
  // Assigned directly so that the row starts with the wanted hero at once, with no cooldown, swap
  // effect or scaling running.
  racer.currentHero = &HeroOf(row.hero);
  racer.speedModifier = 0.7f;
  racer.useGravity = false;
  // Set so that the climb rows can show whether the reaction switched running off.
  racer.isMoving = true;
  rv::GameObject& obstacle = (this->*row.obstacle)();
  // A racer already hanging under some node, as after a swing.
  if (row.power == SuperPower::SWING && row.hero == HeroType::FLASH) {
    racer.transform().SetParent(&obstacle.transform(), true);
  }

  // No world step follows, so the checks below see just what this call did and not the effects
  // that need time.
  racer.OnReachObstacle(obstacle, row.power);

  EXPECT_FLOAT_EQ(racer.speedModifier, row.speedModifier);
  EXPECT_EQ(racer.useGravity, row.useGravity);
  EXPECT_EQ(StateOf(racer), row.state);
  if (row.check) row.check(*this, racer, obstacle);
}

INSTANTIATE_TEST_SUITE_P(EveryPower, ReactionTable, ::testing::ValuesIn(kReactions),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ObstacleReactionTest, ReachShowsThePowersEffectOnTheActiveModel) {
  auto& racer = StartedRacer<PlayerCharacter>();
  racer.OnReachObstacle(Plain(), SuperPower::FLY);
  // The power is handed to the models whether or not the hero has it; FLASH cannot fly.
  EXPECT_EQ(racer.models->lastPower, SuperPower::FLY);
}

// What leaving each kind of obstacle restores, after the racer was put into the state the
// obstacle leaves it in.
struct Release {
  const char* name;
  SuperPower power;
  // Puts the racer into the state the obstacle would leave behind, without running the reach
  // reaction.
  std::function<void(BaseCharacter&)> arrange;
  std::function<void(BaseCharacter&)> check;
};

class ReleaseTable : public ObstacleReactionTest, public ::testing::WithParamInterface<Release> {};

// Swim is the counterpart to Fly: both start with gravity on, but leaving water must not turn it
// off. What is undone depends on the power that is left.
const std::vector<Release> kReleases = {
    {"Fly", SuperPower::FLY, [](BaseCharacter& r) { r.useGravity = true; },
     [](BaseCharacter& r) { EXPECT_FALSE(r.useGravity); }},
    {"Climb", SuperPower::CLIMB, [](BaseCharacter& r) { r.isMoving = false; },
     [](BaseCharacter& r) { EXPECT_TRUE(r.isMoving); }},
    {"Shrink", SuperPower::SHRINK,
     [](BaseCharacter& r) { r.gameObject().SetLayer(RacerFixture::Layer("PlayerNoCollide")); },
     [](BaseCharacter& r) { EXPECT_EQ(r.gameObject().layer(), RacerFixture::Layer("Player")); }},
    {"Swim", SuperPower::SWIM, [](BaseCharacter& r) { r.useGravity = true; },
     [](BaseCharacter& r) { EXPECT_TRUE(r.useGravity); }},
};

TEST_P(ReleaseTable, LeavingRestoresSpeedHeightAndRunning) {
  const Release& row = GetParam();
  auto& racer = StartedRacer<PlayerCharacter>();
  // The racer must be in a running race, as a release after the end of the race changes nothing.
  racer.OnLevelBegin();
  racer.speedModifier = 0.25f;
  racer.anim->Play("Treading Water");
  row.arrange(racer);
  // The argument is the segment's end height, which the racer must take over as its target height
  // on leaving.
  rv::GameObject& segment = Segment(1.25f);

  racer.OnLeaveObstacle(segment, row.power);

  EXPECT_FLOAT_EQ(racer.speedModifier, 1.0f);
  EXPECT_FLOAT_EQ(racer.targetHeight, 1.25f);
  EXPECT_EQ(StateOf(racer), "Run");
  // The value-initialised power stands for no effect on the model.
  EXPECT_EQ(racer.models->lastPower, SuperPower{});
  EXPECT_EQ(w.console.Count(rv::LogChannel::Info, "Left Obstacle"), 1);
  row.check(racer);
}

INSTANTIATE_TEST_SUITE_P(EveryPower, ReleaseTable, ::testing::ValuesIn(kReleases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ObstacleReactionTest, AfterASmashTheRunResumesOneRealSecondLater) {
  auto& racer = StartedRacer<PlayerCharacter>();
  racer.anim->Play("Smash");
  racer.OnLeaveObstacle(Segment(), SuperPower::SMASH);
  // The run is due one second after leaving. At 0.9 s the smash must still be playing, and at 1.1
  // s it must be over.
  Seconds(0.9);
  EXPECT_EQ(StateOf(racer), "Smash");
  Seconds(0.2);
  EXPECT_EQ(StateOf(racer), "Run");
}

TEST_F(ObstacleReactionTest, ThePlayersHeroChangesSmashesAndPlungesSoundTheRivalsDoNot) {
  // The cast is valid because the player installed on this line is the very recorder passed in.
  auto& sounds = static_cast<rv::RecordingSoundPlayer&>(
      rv::InstallSoundPlayer(*w, std::make_unique<rv::RecordingSoundPlayer>()));
  auto& player = StartedRacer<PlayerCharacter>();
  auto& rival = StartedRacer<AICharacter>({0.0f, 0.0f, 3.0f}, true);
  // Drops whatever was played while the racers started, so that the list holds just the sounds of
  // the loop.
  sounds.Clear();
  // The rival goes first, so a sound from it would take index 0 and break the order as well as the
  // count.
  for (BaseCharacter* racer :
       {static_cast<BaseCharacter*>(&rival), static_cast<BaseCharacter*>(&player)}) {
    racer->ChangeHero(HeroType::THING, true);
    // THING has the power to smash, so this one breaks the wall and gives the crunch.
    racer->OnReachObstacle(SmashWall(), SuperPower::SMASH);
    racer->OnReachObstacle(Water(), SuperPower::SWIM);  // without the power: in all the same
  }
  ASSERT_EQ(sounds.played().size(), 3u);
  EXPECT_EQ(sounds.played()[0].shape, rv::SoundShape::RisingSweep);
  EXPECT_EQ(sounds.played()[1].shape, rv::SoundShape::Crunch);
  EXPECT_EQ(sounds.played()[2].shape, rv::SoundShape::Splash);
}

TEST_F(ObstacleReactionTest, ReleasesAfterTheRaceEndedChangeNothing) {
  auto& racer = StartedRacer<PlayerCharacter>();
  racer.anim->Play("Smash");
  racer.OnLeaveObstacle(Segment(), SuperPower::SMASH);  // the run would resume 1 s later
  GameEvents::EnterLevelComplete(LevelCompleteState::PLAYER_WINS);
  // A marker value: a release that still worked would set the speed back to 1.
  racer.speedModifier = 0.0f;

  // Leaving a climb normally turns running back on, and the new segment would also bring a new
  // target height.
  racer.OnLeaveObstacle(Segment(2.0f), SuperPower::CLIMB);
  // Runs past the moment at which the delayed resume from the smash would replace Victory with
  // Run.
  Seconds(1.2);

  EXPECT_FLOAT_EQ(racer.speedModifier, 0.0f);
  EXPECT_FALSE(racer.isMoving);
  EXPECT_EQ(StateOf(racer), "Victory");
}

TEST_F(ObstacleReactionTest, SwingSnapsOntoTheLineAndLeavingDetachesFacingBack) {
  // Starts beside the centre line, to show that the snap corrects x and y and leaves z alone.
  auto& racer = StartedRacer<PlayerCharacter>({0.0f, 0.0f, -1.0f});
  racer.currentHero = &HeroOf(HeroType::SPIDERMAN);
  rv::GameObject& swing = Swing();

  racer.OnReachObstacle(swing, SuperPower::SWING);
  // Kept to compare with the web after the second report and to see it destroyed at the end.
  const rv::Ref<rv::GameObject> web = racer.web;
  racer.OnReachObstacle(swing, SuperPower::SWING);  // the next step's report: already swinging
  EXPECT_EQ(racer.web, web);
  // The snap takes time, so the local position is read once it has finished.
  Seconds(0.3);
  EXPECT_NEAR(racer.transform().localPosition().x, 0.0f, 1e-4f);
  EXPECT_NEAR(racer.transform().localPosition().y, 0.0f, 1e-4f);
  EXPECT_NEAR(racer.transform().localPosition().z, -1.0f, 1e-4f);  // keeps its lane
  // The racer's end of the web follows it to its lane rather than to the centre line.
  EXPECT_NEAR(web->GetComponent<Web>()->point2.z, -1.0f, 1e-4f);

  racer.OnLeaveObstacle(swing, SuperPower::SWING);
  // The detach is checked after one step, by which time the destroyed web must be gone from the
  // world.
  Seconds(0.02);
  EXPECT_EQ(racer.transform().parent(), nullptr);
  EXPECT_FALSE(web);
  EXPECT_FALSE(racer.pauseMovement);
  EXPECT_NEAR(racer.transform().forward().x, -1.0f, 1e-4f);
}

TEST_F(ObstacleReactionTest, SwingSnapDueAfterTheRacerIsGoneDoesNothing) {
  auto& racer = StartedRacer<PlayerCharacter>();
  racer.currentHero = &HeroOf(HeroType::SPIDERMAN);
  racer.OnReachObstacle(Swing(), SuperPower::SWING);
  const rv::Ref<rv::GameObject> object(racer.gameObject());
  // No step has run since the report, so the whole snap is still ahead when the racer disappears.
  w->Destroy(*object);
  Seconds(0.3);
  EXPECT_FALSE(object);
}

TEST_F(ObstacleReactionTest, LaserSweepEndsTheCutAfterOneAndAHalfSecondsAndTheSplitReleases) {
  auto& racer = StartedRacer<PlayerCharacter>();
  racer.currentHero = &HeroOf(HeroType::CYCLOPS);
  racer.laserSparkObject = SparkTemplate();
  // The racer must be running, so that standing still during the cut and running on after it can
  // be told apart.
  racer.OnLevelBegin();
  rv::GameObject& metal = Metal();

  racer.OnReachObstacle(metal, SuperPower::LASER);
  const rv::Ref<rv::GameObject> left = racer.laserLeft;
  // Just under half of the 1.5 s sweep. The cut point is then at 2 - 2 * 0.74 / 1.5, about 1.01,
  // which is within the tolerance around 1.
  Seconds(0.74);
  rv::GameObject* spark = w->Find("Spark");
  ASSERT_NE(spark, nullptr);
  // Half way down the cut line from (3, 2) to (3, 0); both beams end at the cut point.
  EXPECT_NEAR(spark->transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(left->GetComponent<Laser>()->point2.y, spark->transform().position().y, 1e-5f);
  EXPECT_NEAR(racer.laserRight->GetComponent<Laser>()->point2.y, spark->transform().position().y,
              1e-5f);
  // A medium pulse at most once per 0.1 s, not on every frame.
  EXPECT_GE(haptics.Count(rv::HapticKind::MediumImpact), 6);
  // Pulses at 0, 0.1 and so on up to 0.7 s make eight at most. The lower bound allows for frames
  // that do not fall exactly on the tenths.
  EXPECT_LE(haptics.Count(rv::HapticKind::MediumImpact), 8);
  const float standing = racer.transform().position().x;
  // Brings the sweep to 1.34 s, still short of its end.
  Seconds(0.6);
  EXPECT_TRUE(racer.isCutting);
  EXPECT_FLOAT_EQ(racer.transform().position().x, standing);  // it stands while cutting

  // Brings the time to 1.64 s, past the end at 1.5 s, when the beams and the spark must have been
  // removed.
  Seconds(0.3);
  EXPECT_FALSE(racer.isCutting);
  EXPECT_FALSE(left);
  EXPECT_EQ(w->Find("Spark"), nullptr);
  // Released 1.5 real seconds after the cut began: the racer runs again.
  EXPECT_FLOAT_EQ(racer.speedModifier, 1.0f);
}

TEST_F(ObstacleReactionTest, LaserSweepWhoseObstacleOrRacerIsGoneClearsItsSpark) {
  for (const bool destroyRacer : {false, true}) {
    SCOPED_TRACE(destroyRacer ? "racer destroyed" : "obstacle destroyed");
    auto& racer = StartedRacer<PlayerCharacter>();
    racer.currentHero = &HeroOf(HeroType::CYCLOPS);
    racer.laserSparkObject = SparkTemplate();
    rv::GameObject& metal = Metal();
    racer.OnReachObstacle(metal, SuperPower::LASER);
    Seconds(0.3);
    // In one of the two runs the racer is destroyed, so the plain reference must not be used
    // afterwards. The handle is followed only in the other run.
    const rv::Ref<BaseCharacter> handle(racer);
    // The obstacle is removed by destroying its segment, the parent of the metal, which takes the
    // metal and its cut path with it.
    w->Destroy(destroyRacer ? racer.gameObject() : metal.transform().parent()->gameObject());
    // Longer than the 1.2 s the sweep had left, so its regular end has passed too.
    Seconds(2.0);
    EXPECT_EQ(w->Find("Spark"), nullptr);
    if (!destroyRacer) {
      // A racer left cutting would refuse hero changes, so losing the obstacle has to end the cut.
      EXPECT_FALSE(handle->isCutting);
      w->Destroy(handle->gameObject());
    }
    Seconds(0.1);
  }
}

}  // namespace
}  // namespace game::test
