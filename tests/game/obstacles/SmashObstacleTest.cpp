/*
 * Tests breakable walls and the enemies that share their smash behaviour: what they report to a
 * racer in their volume, how they refuse the wrong hero and how they fly apart. Smashing is a
 * one-way change that ends the reports, frees the body and moves the object to the debris layer.
 * The tests call the trigger, smash and collision methods by hand and run time only where haptic
 * pulses are involved. The enemy fixture builds on the wall fixture and adds a model, a blocker
 * and ragdoll parts.
 */
#include <gtest/gtest.h>

#include "game/obstacles/EnemySmashObstacle.h"
#include "game/obstacles/SmashObstacle.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Collision.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "tests/game/obstacles/RaceFixture.h"

namespace game {
namespace {

using test::RaceFixture;
using test::RecordingRacer;

class SmashObstacleTest : public RaceFixture {
 protected:
  // A wall inside a segment: body and obstacle on one object, the volume on a child.
  template <class Obstacle = SmashObstacle>
  Obstacle& Wall() {
    rv::GameObject& object = Child(segment, "Wall");
    // Inactive until it is complete, so the obstacle starts with its body and volume already in
    // place.
    object.SetActive(false);
    object.AddComponent<rv::Rigidbody>();
    auto& wall = object.AddComponent<Obstacle>();
    wall.triggerObject = rv::Ref<rv::GameObject>(Child(object, "Volume"));
    object.SetActive(true);
    return wall;
  }

  rv::GameObject& segment = Segment();
};

TEST_F(SmashObstacleTest, ReportsSmashWithItselfWhileInsideAndReleasesWithItsSegment) {
  auto& wall = Wall();
  RecordingRacer& racer = Racer({0, 0, 0}, flash);

  // Reports are not limited to the first contact: two stays and one exit give three. The stays
  // name the wall, while the exit names the segment.
  wall.OnTriggerStay(ColliderOf(racer));
  wall.OnTriggerStay(ColliderOf(racer));
  wall.OnTriggerExit(ColliderOf(racer));

  ASSERT_EQ(racer.reports.size(), 3u);
  EXPECT_TRUE(racer.reports[0].reach);
  EXPECT_EQ(racer.reports[0].obstacle, &wall.gameObject());
  EXPECT_EQ(racer.reports[0].power, SuperPower::SMASH);
  EXPECT_FALSE(racer.reports[2].reach);
  EXPECT_EQ(racer.reports[2].obstacle, &segment);
  // The fixture never sets this flag. An intact wall has to be kinematic so that collisions do not
  // push it away.
  EXPECT_TRUE(wall.body->isKinematic);
}

TEST_F(SmashObstacleTest, AWallBlocksTheWrongHeroWithoutKnockBack) {
  auto& wall = Wall();
  RecordingRacer& racer = Racer({0, 0, 0}, flash);

  // Repeated because a racer held up by the wall is refused again and again; the refusals must not
  // add up to a knock-back or a break.
  for (int i = 0; i < 10; ++i) wall.CannotSmash(racer);

  EXPECT_TRUE(racer.knockBacks.empty());
  EXPECT_FALSE(wall.smashed);
  EXPECT_TRUE(wall.triggerObject->activeSelf());
}

TEST_F(SmashObstacleTest, SmashReleasesTheRacerOnceAndThrowsTheWallAsDebris) {
  auto& wall = Wall();
  RecordingRacer& racer = Racer({0, 0, 0}, smasher);
  RecordingRacer& second = Racer({0, 0, 2}, smasher, true);

  wall.Smash(racer);
  wall.OnTriggerStay(ColliderOf(racer));  // reports nothing once smashed
  wall.Smash(second);                     // released too; the wall flies only once

  EXPECT_EQ(racer.Count(false, SuperPower::SMASH), 1);
  // Smash was called without a stay before it, and the stay after it is silent, so no reach report
  // exists.
  EXPECT_EQ(racer.Count(true, SuperPower::SMASH), 0);
  EXPECT_EQ(racer.reports[0].obstacle, &segment);
  EXPECT_EQ(second.Count(false, SuperPower::SMASH), 1);
  EXPECT_TRUE(wall.smashed);
  EXPECT_FALSE(wall.triggerObject->activeSelf());
  EXPECT_FALSE(wall.body->isKinematic);
  EXPECT_EQ(wall.gameObject().layer(), Layer("Debris"));
  // The throw is exact, with a speed of 5 from 4 along x and 3 upwards. For the spin only the
  // strength is checked, so its axis is left open.
  EXPECT_EQ(wall.body->velocity, glm::vec3(4.0f, 3.0f, 0.0f));
  EXPECT_NEAR(glm::length(wall.body->angularVelocity), 20.0f, 1e-3f);
}

TEST_F(SmashObstacleTest, OnlyThePlayersSmashGivesLimitedDebrisPulses) {
  auto& playerWall = Wall();
  auto& aiWall = Wall();
  playerWall.Smash(Racer({0, 0, 0}, smasher));
  aiWall.Smash(Racer({0, 0, 2}, smasher, true));
  const rv::Collision contact;

  Seconds(1.0);  // the shared limited-pulse timer starts at 0
  for (int i = 0; i < 5; ++i) {
    playerWall.OnCollisionEnter(contact);
    aiWall.OnCollisionEnter(contact);
    Seconds(0.2);
  }

  EXPECT_TRUE(playerWall.playHaptics);
  // The flag needs its own check, as the pulse count could hide a mistake: the AI wall is hit
  // right after the player's, when the shared timer would swallow its pulse anyway.
  EXPECT_FALSE(aiWall.playHaptics);
  // Contacts at 1.0, 1.2, 1.4, 1.6, 1.8 s: pulses at 1.0 and 1.6 only.
  EXPECT_EQ(haptics.Count(rv::HapticKind::LightImpact), 2);
}

TEST_F(SmashObstacleTest, ValidateAsksForARigidBodyOnTheObstacle) {
  // Built by hand because Wall adds the very Rigidbody that has to be absent here.
  rv::GameObject& bare = Child(segment, "Bare");
  auto& wall = bare.AddComponent<SmashObstacle>();
  ASSERT_TRUE(wall.Validate().has_value());
  EXPECT_NE(wall.Validate()->find("Rigidbody"), std::string::npos);
  EXPECT_FALSE(Wall().Validate().has_value());
}

class EnemySmashObstacleTest : public SmashObstacleTest {
 protected:
  EnemySmashObstacle& Enemy() {
    rv::GameObject& object = Child(segment, "Enemy");
    object.SetActive(false);
    object.AddComponent<rv::Rigidbody>();
    auto& enemy = object.AddComponent<EnemySmashObstacle>();
    enemy.triggerObject = rv::Ref<rv::GameObject>(Child(object, "Volume"));
    enemy.blocker = rv::Ref<rv::GameObject>(Child(object, "Blocker"));
    rv::GameObject& model = Child(object, "Model");
    model.AddComponent<rv::Animator>();
    enemy.mesh = rv::Ref<rv::SkinnedMeshRenderer>(model.AddComponent<rv::SkinnedMeshRenderer>());
    for (const char* bone : {"Head", "Body"}) {
      auto& part = Child(model, bone).AddComponent<rv::Rigidbody>();
      // Kinematic parts ignore forces, so the ragdoll stays still until a smash releases it.
      part.isKinematic = true;
      enemy.ragdoll.emplace_back(part);
    }
    enemy.deadColor = {0.2f, 0.2f, 0.2f, 1.0f};
    object.SetActive(true);
    return enemy;
  }
};

TEST_F(EnemySmashObstacleTest, TheWrongHeroIsPunchedBack) {
  auto& enemy = Enemy();
  RecordingRacer& racer = Racer({0, 0, 0}, flash);

  enemy.CannotSmash(racer);

  // The fixture does not assign the animator, so the enemy must have found it on its child model.
  ASSERT_TRUE(enemy.anim);
  EXPECT_EQ(racer.knockBacks, std::vector<SuperPower>{SuperPower::SMASH});
  EXPECT_FALSE(enemy.smashed);
}

TEST_F(EnemySmashObstacleTest, SmashThrowsTheRagdollWithoutHaptics) {
  auto& enemy = Enemy();
  // A reference, not a copy, so the check after the smash reads whichever material the renderer
  // holds by then.
  auto& sharedLook = enemy.mesh->sharedMaterial;
  ASSERT_TRUE(enemy.mesh->hasInstanceMaterial());
  RecordingRacer& racer = Racer({0, 0, 0}, smasher);

  enemy.Smash(racer);

  EXPECT_EQ(racer.Count(false, SuperPower::SMASH), 1);
  EXPECT_TRUE(enemy.smashed);
  // A running animator would go on posing the bones that physics now has to move.
  EXPECT_FALSE(enemy.anim->enabled());
  EXPECT_EQ(sharedLook->color(), enemy.deadColor);
  EXPECT_EQ(enemy.blocker->layer(), Layer("Debris"));
  for (const auto& part : enemy.ragdoll) {
    EXPECT_FALSE(part->isKinematic);
    EXPECT_EQ(part->velocity, glm::vec3(4.0f, 3.0f, 0.0f));
    // The parts fly as fast as a wall but spin at half its rate, 10 against 20.
    EXPECT_NEAR(glm::length(part->angularVelocity), 10.0f, 1e-3f);
  }
  // After one second the pulse limit would let a contact through, as it does for a wall, so the
  // silence comes from the enemy itself.
  Seconds(1.0);
  enemy.OnCollisionEnter(rv::Collision{});
  EXPECT_TRUE(haptics.pulses.empty());
}

}  // namespace
}  // namespace game
