/*
 * Runs trigger volumes against racers whose real reactions are switched on, so each check covers
 * the whole chain from the trigger callback through the racer's report to its change of speed,
 * gravity, layer or movement. Helpers make a hero from a type and its powers, put it on a reacting
 * racer and build a volume that points at a separate body. The callbacks are called by hand with
 * the racer's collider. No frames are run, so only effects that happen within the call itself are
 * seen.
 */
#include <gtest/gtest.h>

#include "game/obstacles/ClimbObstacle.h"
#include "game/obstacles/EnemySmashObstacle.h"
#include "game/obstacles/FlyObstacle.h"
#include "game/obstacles/FreezeObstacle.h"
#include "game/obstacles/GenericObstacle.h"
#include "game/obstacles/LaserObstacle.h"
#include "game/obstacles/MetalEnemy.h"
#include "game/obstacles/SmashObstacle.h"
#include "game/obstacles/WaterObstacle.h"
#include "platform/engine/Rigidbody.h"
#include "tests/game/obstacles/RaceFixture.h"

namespace game {
namespace {

using test::RaceFixture;
using test::RecordingRacer;

// Obstacles and real racer reactions together: what the right and the wrong hero meet.
class ObstacleReactionTest : public RaceFixture {
 protected:
  // The racer stores a pointer to the hero, so the caller must keep the hero alive for as long as
  // the racer is used.
  RecordingRacer& Reacting(Hero& hero) {
    RecordingRacer& racer = Racer({0, 1, 0}, hero);
    racer.react = true;
    return racer;
  }
  static Hero MakeHero(HeroType type, SuperPower powers) {
    Hero hero;
    hero.type = type;
    hero.superPowers = powers;
    hero.speed = 5.0f;
    return hero;
  }
  // The volume and the object it names as its obstacle are siblings under the segment; the body
  // goes back to the caller through the reference parameter.
  template <class Volume>
  Volume& VolumeWithBody(rv::GameObject*& body) {
    body = &Child(segment, "Body");
    auto& volume = Child(segment, "Volume").AddComponent<Volume>();
    volume.obstacle = rv::Ref<rv::GameObject>(*body);
    return volume;
  }

  rv::GameObject& segment = Segment();
};

TEST_F(ObstacleReactionTest, WaterLetsSwimmersSwimFastAndSlowsEveryoneElse) {
  struct Case {
    const char* name;
    Hero hero;
    float speedModifier;
  };
  // SWIM doubles the speed and the other powers halve it, while FLASH, given no power here, drops
  // to a quarter.
  const Case cases[] = {
      {"swimmer", MakeHero(HeroType::AQUAMAN, SuperPower::SWIM), 2.0f},
      {"runner", MakeHero(HeroType::THING, SuperPower::SMASH), 0.5f},
      {"flyer", MakeHero(HeroType::SUPERMAN, SuperPower::FLY), 0.5f},
      {"FLASH", MakeHero(HeroType::FLASH, SuperPower{}), 0.25f},
  };
  // Copied by value because the table is const and the racer needs a Hero it can change. The racer
  // points into this copy, which lasts for one pass, so all checks stay inside the loop.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    rv::GameObject* water = nullptr;
    auto& volume = VolumeWithBody<WaterObstacle>(water);
    RecordingRacer& racer = Reacting(c.hero);

    volume.OnTriggerStay(ColliderOf(racer));
    EXPECT_FLOAT_EQ(racer.speedModifier, c.speedModifier);
    // Leaving must bring the modifier back to exactly 1, whether the water had raised or lowered
    // it.
    volume.OnTriggerExit(ColliderOf(racer));
    EXPECT_FLOAT_EQ(racer.speedModifier, 1.0f);
  }
}

TEST_F(ObstacleReactionTest, GapsCarryTheRightHeroAndLetTheWrongOneFall) {
  struct Case {
    const char* name;
    bool freeze;  // a freeze slide, else a fly gap
    Hero hero;
    bool falls;
    float speedModifier;
  };
  // The last case gives a flyer to a freeze slide: one gap power does not stand in for the other.
  // A falling hero keeps the plain modifier of 1.
  const Case cases[] = {
      {"flyer over a fly gap", false, MakeHero(HeroType::SUPERMAN, SuperPower::FLY), false, 2.0f},
      {"runner at a fly gap", false, MakeHero(HeroType::THING, SuperPower::SMASH), true, 1.0f},
      {"freezer on a freeze slide", true, MakeHero(HeroType::FROZONE, SuperPower::FREEZE), false,
       4.0f},
      {"flyer at a freeze slide", true, MakeHero(HeroType::SUPERMAN, SuperPower::FLY), true, 1.0f},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    rv::GameObject* body = nullptr;
    // Both branches are cast to the common base because the conditional operator needs a single
    // type to yield a reference.
    VolumeObstacle& volume =
        c.freeze ? static_cast<VolumeObstacle&>(VolumeWithBody<FreezeObstacle>(body))
                 : static_cast<VolumeObstacle&>(VolumeWithBody<FlyObstacle>(body));
    RecordingRacer& racer = Reacting(c.hero);

    volume.OnTriggerStay(ColliderOf(racer));

    // Gravity is the sign of a fall: it stays on for the wrong hero and is switched off for the
    // one being carried.
    EXPECT_EQ(racer.useGravity, c.falls);
    EXPECT_FLOAT_EQ(racer.speedModifier, c.speedModifier);
  }
}

TEST_F(ObstacleReactionTest, OnlyAClimberClimbsAndOnlyAShrunkRacerPassesThrough) {
  Hero climber = MakeHero(HeroType::SPIDERMAN, SuperPower::CLIMB);
  Hero shrinker = MakeHero(HeroType::ANTMAN, SuperPower::SHRINK);
  Hero runner = MakeHero(HeroType::THING, SuperPower::SMASH);
  rv::GameObject* wall = nullptr;
  auto& climb = VolumeWithBody<ClimbObstacle>(wall);
  auto& passage = Child(segment, "Passage").AddComponent<GenericObstacle>();
  // The racers are created between the reset and the level begin, so they are already there when
  // the level starts. Keep that order, since the checks below tell a moving racer from a climbing
  // one.
  GameEvents::EnterReset();
  RecordingRacer& climbing = Reacting(climber);
  RecordingRacer& shrunk = Reacting(shrinker);
  RecordingRacer& blocked = Reacting(runner);
  GameEvents::EnterLevelBegin();

  climb.OnTriggerStay(ColliderOf(climbing));
  // The same racer is sent into both volumes, and neither may stop it or change its layer.
  climb.OnTriggerStay(ColliderOf(blocked));
  passage.OnTriggerStay(ColliderOf(shrunk));
  passage.OnTriggerStay(ColliderOf(blocked));

  EXPECT_FALSE(climbing.isMoving);
  EXPECT_TRUE(blocked.isMoving);
  // The shrunk racer passes by changing to another layer, which lasts until it leaves the volume.
  EXPECT_EQ(shrunk.gameObject().layer(), Layer("PlayerNoCollide"));
  EXPECT_EQ(blocked.gameObject().layer(), Layer("Player"));

  passage.OnTriggerExit(ColliderOf(shrunk));
  EXPECT_EQ(shrunk.gameObject().layer(), Layer("Player"));
}

TEST_F(ObstacleReactionTest, SmashOpensWallsAndEnemiesOnlyForASmashHero) {
  Hero smashing = MakeHero(HeroType::THING, SuperPower::SMASH);
  Hero other = MakeHero(HeroType::AQUAMAN, SuperPower::SWIM);
  // The Rigidbody goes on first because a smash obstacle needs one on its own object.
  auto makeWall = [this]() -> SmashObstacle& {
    rv::GameObject& object = Child(segment, "Wall");
    object.AddComponent<rv::Rigidbody>();
    return object.AddComponent<SmashObstacle>();
  };
  SmashObstacle& intact = makeWall();
  SmashObstacle& broken = makeWall();
  rv::GameObject& enemyObject = Child(segment, "Enemy");
  enemyObject.AddComponent<rv::Rigidbody>();
  auto& enemy = enemyObject.AddComponent<EnemySmashObstacle>();
  // This racer and the punched one share a hero, so their different outcomes come from the
  // obstacle: a wall blocks, an enemy hits.
  RecordingRacer& wrong = Reacting(other);
  RecordingRacer& right = Reacting(smashing);
  RecordingRacer& punched = Reacting(other);

  intact.OnTriggerStay(ColliderOf(wrong));
  broken.OnTriggerStay(ColliderOf(right));
  enemy.OnTriggerStay(ColliderOf(punched));

  EXPECT_FALSE(intact.smashed);
  EXPECT_FALSE(wrong.knockBack);  // a wall just blocks
  EXPECT_TRUE(broken.smashed);
  EXPECT_EQ(right.Count(false, SuperPower::SMASH), 1);
  EXPECT_EQ(haptics.Count(rv::HapticKind::MediumImpact), 1);  // the player's smash
  EXPECT_FALSE(enemy.smashed);
  EXPECT_TRUE(punched.knockBack);
}

TEST_F(ObstacleReactionTest, AMetalEnemyKnocksBackARacerWithoutLaser) {
  Hero runner = MakeHero(HeroType::THING, SuperPower::SMASH);
  rv::GameObject& enemyObject = Child(segment, "MetalEnemy");
  // The racer at 0 has its front face at 0.5, which leaves a gap of 0.5 to the enemy, inside its
  // reach of one unit.
  enemyObject.transform().SetPosition({1.0f, 0, 0});
  enemyObject.AddComponent<MetalEnemy>();
  auto& volume = Child(segment, "Volume").AddComponent<LaserObstacle>();
  volume.obstacle = rv::Ref<rv::GameObject>(enemyObject);
  RecordingRacer& racer = Reacting(runner);

  // The laser volume only takes the trigger; the punch comes from the metal enemy it refers to.
  volume.OnTriggerStay(ColliderOf(racer));

  EXPECT_TRUE(racer.knockBack);
  EXPECT_EQ(racer.knockBacks, std::vector<SuperPower>{SuperPower::LASER});
  EXPECT_FALSE(racer.isCutting);
}

}  // namespace
}  // namespace game
