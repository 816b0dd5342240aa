/*
 * Checks where the camera rig is placed relative to the player's racer. The rig stays put until a
 * spawn event announces a racer that has a hero, then follows that racer frame by frame. Its place
 * is the racer's position plus the offset, moved back along the line of sight and shifted by a
 * look offset. A shrunk hero switches the last two to a second set of values. Expected repeats
 * that sum independently, so the tests compare positions within a small tolerance.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "game/core/GameEvents.h"
#include "game/feedback/CameraFollow.h"
#include "game/heroes/Hero.h"
#include "game/racers/PlayerCharacter.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// Far from any place the tests compute, so a rig that was moved too early can't pass for one that
// stayed.
constexpr glm::vec3 kScenePlace{100.0f, 100.0f, 100.0f};
constexpr glm::vec3 kOffset{0.0f, 3.0f, -5.0f};
constexpr glm::vec3 kLookOffset{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kAntManLookOffset{0.5f, -0.5f, 0.0f};
constexpr float kDistance = 2.0f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_LT(glm::distance(actual, expected), 1e-4f)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

Hero HeroWith(HeroType type, SuperPower powers) {
  Hero hero;
  hero.type = type;
  hero.superPowers = powers;
  return hero;
}

class CameraFollowTest : public ::testing::Test {
 protected:
  CameraFollowTest() {
    rv::GameObject& rig = world->CreateGameObject("Camera Rig");
    rig.transform().SetPosition(kScenePlace);
    follow = &rig.AddComponent<CameraFollow>();
    follow->offset = kOffset;
    follow->lookOffset = kLookOffset;
    follow->antManlookOffset = kAntManLookOffset;
    follow->distance = kDistance;
  }

  // A player racer at `position`, its first frame run, playing `hero` (none: no hero yet).
  PlayerCharacter& SpawnPlayer(const glm::vec3& position, Hero* hero, bool announce = true) {
    rv::GameObject& object = world->CreateGameObject("Player");
    // isAI has to be set before the racer's creation hooks run.
    object.SetActive(false);
    PlayerCharacter& racer = object.AddComponent<PlayerCharacter>();
    racer.isAI = false;
    object.transform().SetPosition(position);
    object.SetActive(true);
    // A tick of zero seconds runs the racer's first frame without advancing game time.
    world.Tick(0.0);
    // The racer holds a pointer, so the hero must be a lasting object; the tests pass the
    // fixture's members, not temporaries.
    racer.currentHero = hero;
    if (announce) GameEvents::onPlayerSpawned.Raise(object);
    return racer;
  }
  // Where the rig belongs for a racer at `target` with this pull-back and look offset.
  static glm::vec3 Expected(const glm::vec3& target, float pullBack, const glm::vec3& look) {
    // The view direction points from the offset to the racer, so subtracting it moves the rig
    // away. For a racer at (10, 0, 0), a pull-back of 2 and the normal look offset, the rig
    // belongs at about (10, 5.03, -6.71).
    const glm::vec3 view = glm::normalize(-kOffset);
    return target + kOffset - view * pullBack + look;
  }
  glm::vec3 RigPosition() const { return follow->transform().position(); }

  rv::test::TestWorld world;
  CameraFollow* follow = nullptr;
  Hero flash = HeroWith(HeroType::FLASH, SuperPower::SMASH);
  Hero antMan = HeroWith(HeroType::ANTMAN, SuperPower::SHRINK | SuperPower::CLIMB);
};

TEST_F(CameraFollowTest, RigStaysWhereTheScenePutItUntilAPlayerRacerWithAHeroIsSpawned) {
  world.Tick();
  ExpectNear(RigPosition(), kScenePlace);

  // This racer has a hero but no spawn event; further down it gets the event but has no hero.
  // Neither half is enough alone.
  PlayerCharacter& unannounced = SpawnPlayer({10.0f, 0.0f, 0.0f}, &flash, false);
  world.Tick();
  ExpectNear(RigPosition(), kScenePlace);

  unannounced.currentHero = nullptr;
  GameEvents::onPlayerSpawned.Raise(unannounced.gameObject());
  world.Tick();
  ExpectNear(RigPosition(), kScenePlace);  // a racer without a hero is not followed yet
}

TEST_F(CameraFollowTest, FollowsFromTheOffsetAimedAtTheRacerThenPulledBackAndShifted) {
  PlayerCharacter& racer = SpawnPlayer({10.0f, 0.0f, 0.0f}, &flash);
  world.Tick();

  ExpectNear(RigPosition(), Expected({10.0f, 0.0f, 0.0f}, kDistance, kLookOffset));
  // The rig is aimed from the plain offset, before the look offset shifts it. Aiming again after
  // the shift would tilt the view and break this check.
  ExpectNear(follow->transform().forward(), glm::normalize(-kOffset));  // not re-aimed

  racer.transform().SetPosition({42.0f, 1.0f, 0.5f});
  world.Tick();
  ExpectNear(RigPosition(), Expected({42.0f, 1.0f, 0.5f}, kDistance, kLookOffset));
}

// The hero is replaced on the same racer without a new spawn event, so the rig has to look at
// currentHero in each frame and not only on spawning.
TEST_F(CameraFollowTest, ShrunkHeroMovesTheCameraInTheSameFrameAndBackAfterwards) {
  PlayerCharacter& racer = SpawnPlayer({10.0f, 0.0f, 0.0f}, &flash);
  world.Tick();
  const glm::vec3 normal = RigPosition();

  racer.currentHero = &antMan;
  world.Tick();
  const glm::vec3 view = glm::normalize(-kOffset);
  // The racer stands still, so target and offset cancel out and only the change in pull-back and
  // look offset remains: with -6.74 that is 2 + 6.74 = 8.74 units along the view.
  ExpectNear(RigPosition() - normal,
             view * (kDistance - follow->antManDistance) + kAntManLookOffset - kLookOffset);
  // A negative pull-back moves the rig forward. The offset is about 5.83 long, so 6.74 carries it
  // roughly 0.91 past the racer before the look offset is added.
  ExpectNear(RigPosition(), Expected({10.0f, 0.0f, 0.0f}, -6.74f, kAntManLookOffset));

  racer.currentHero = &flash;
  world.Tick();
  ExpectNear(RigPosition(), normal);
}

TEST_F(CameraFollowTest, FollowsEachNewPlayerRacerAndHoldsStillWhileThereIsNone) {
  PlayerCharacter& first = SpawnPlayer({10.0f, 0.0f, 0.0f}, &flash);
  world.Tick();
  const glm::vec3 lastPlace = RigPosition();

  world->Destroy(first.gameObject());
  // The racer is gone during these frames, and the rig must neither follow a stale target nor jump
  // back to its scene position.
  world.Tick(0.02, 2);
  ExpectNear(RigPosition(), lastPlace);

  SpawnPlayer({-20.0f, 0.0f, 3.0f}, &antMan);
  world.Tick();
  ExpectNear(RigPosition(), Expected({-20.0f, 0.0f, 3.0f}, -6.74f, kAntManLookOffset));
}

}  // namespace
}  // namespace game
