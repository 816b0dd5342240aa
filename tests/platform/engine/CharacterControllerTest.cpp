/*
 * Moves a character mover against boxes and checks where it stops and which collision flags Move
 * returns. The fixture makes one mover two units high; the tests place boxes, call Move once or
 * frame by frame, and read position, feet height or grounded state afterwards. Move adds no fall
 * of its own, so falling is a separate downward motion. A blocked mover keeps about kGap between
 * itself and the surface, and the expected values contain it.
 */
#include <gtest/gtest.h>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Physics.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

constexpr float kGap = CharacterController::kContactGap;

class CharacterControllerTest : public ::testing::Test {
 protected:
  CharacterControllerTest() {
    GameObject& object = w->CreateGameObject("racer");
    object.transform().SetPosition({0, 1, 0});  // feet at 0: height 2, radius 0.5
    mover = &object.AddComponent<CharacterController>();
  }
  // The box reaches half of `size` to each side of `center`, so a centre y of -0.5 with height 1
  // puts the top at 0.
  BoxCollider& Box(glm::vec3 center, glm::vec3 size) {
    GameObject& object = w->CreateGameObject("box");
    object.transform().SetPosition(center);
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }
  glm::vec3 position() const { return mover->transform().position(); }
  float feet() const { return mover->bounds().min.y; }

  test::TestWorld w;
  CharacterController* mover = nullptr;
};

TEST_F(CharacterControllerTest, ReportsTheSideItHitsAndStopsThere) {
  struct Case {
    const char* name;
    glm::vec3 boxCenter;
    glm::vec3 boxSize;
    glm::vec3 motion;
    CollisionFlags flags;
    glm::vec3 expected;  // mover position afterwards
  };
  // Ground: the top is at -1, so the centre stops 1 above it, at 0 plus the gap. Wall: the face at
  // 2.5 less the radius 0.5 gives 2. Ceiling: the underside at 4 less half the height gives 3.
  const Case cases[] = {
      {"ground below", {0, -1.5f, 0}, {10, 1, 10}, {0, -3, 0}, CollisionFlags::Below, {0, kGap, 0}},
      {"wall ahead", {3, 1, 0}, {1, 4, 10}, {5, 0, 0}, CollisionFlags::Sides, {2.0f - kGap, 1, 0}},
      {"ceiling", {0, 4.5f, 0}, {10, 1, 10}, {0, 5, 0}, CollisionFlags::Above, {0, 3 - kGap, 0}},
      {"nothing", {30, 0, 0}, {1, 1, 1}, {1, 2, 3}, CollisionFlags::None, {1, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mover is shared by the cases, so it goes back to the start, and the box is destroyed at
    // the end to be out of the next case's way.
    mover->transform().SetPosition({0, 1, 0});
    BoxCollider& box = Box(c.boxCenter, c.boxSize);
    EXPECT_EQ(mover->Move(c.motion), c.flags);
    EXPECT_EQ(mover->collisionFlags(), c.flags);
    EXPECT_NEAR(position().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(position().y, c.expected.y, 1e-4f);
    EXPECT_NEAR(position().z, c.expected.z, 1e-4f);
    EXPECT_EQ(mover->isGrounded(), c.flags == CollisionFlags::Below);
    w->DestroyImmediate(box.gameObject());
  }
}

TEST_F(CharacterControllerTest, SlidesAlongTheGroundAndAlongWalls) {
  Box({0, -0.5f, 0}, {40, 1, 40});  // top at 0
  Box({3, 1, 0}, {1, 4, 40});       // wall face at x = 2.5
  mover->transform().SetPosition({0, 1 + kGap, 0});
  // Down and forward: the ground takes the fall, the run goes on.
  // (Slanted hits keep less than the full gap; hence the looser tolerances.)
  EXPECT_EQ(mover->Move({1, -1, 0}), CollisionFlags::Below);
  EXPECT_NEAR(position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(feet(), kGap, 1e-3f);
  // Into the wall at an angle: blocked in x, slides in z.
  EXPECT_EQ(mover->Move({2, 0, 2}), CollisionFlags::Sides);
  EXPECT_NEAR(position().x, 2.0f - kGap, 1e-3f);
  EXPECT_NEAR(position().z, 2.0f, 1e-4f);
  EXPECT_NEAR(feet(), kGap, 1e-3f);
}

TEST_F(CharacterControllerTest, RunsAcrossSeamsBetweenGroundBoxesWithoutSideHits) {
  // A racer's frame: forward, then a constant fall, over three boxes laid end to end.
  for (int i = 0; i < 3; ++i) Box({i * 10.0f + 5.0f, -0.5f, 0}, {10, 1, 6});
  // 300 frames of 0.1 cover the 30 units of the three boxes, crossing the seams at x = 10 and 20.
  // The fall presses the mover down every frame, so a seam that caught it would show up as a side
  // hit in a forward move.
  for (int frame = 0; frame < 300; ++frame) {
    const CollisionFlags forward = mover->Move({0.1f, 0, 0});
    ASSERT_FALSE(HasAny(forward, CollisionFlags::Sides)) << "frame " << frame;
    mover->Move({0, -9.8f / 60.0f, 0});
    ASSERT_TRUE(mover->isGrounded()) << "frame " << frame;
  }
  EXPECT_NEAR(position().x, 30.0f, 1e-3f);
  EXPECT_NEAR(feet(), kGap, 1e-3f);
}

TEST_F(CharacterControllerTest, StepsOntoLowLedgesOnly) {
  Box({0, -0.5f, 0}, {40, 1, 10});
  Box({3, 0.1f, 0}, {1, 0.2f, 10});   // top 0.2: a step
  Box({8, 0.25f, 0}, {1, 0.5f, 10});  // top 0.5: a wall for stepOffset 0.3
  mover->transform().SetPosition({0, 1 + kGap, 0});
  // The ledge spans x 2.5 to 3.5; its height of 0.2 is within the step limit, so the mover is
  // lifted on to it and keeps its full run.
  EXPECT_FALSE(HasAny(mover->Move({3, 0, 0}), CollisionFlags::Sides));
  EXPECT_NEAR(position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(feet(), 0.2f + kGap, 1e-4f);
  EXPECT_EQ(mover->Move({0, -1, 0}), CollisionFlags::Below);
  EXPECT_NEAR(feet(), 0.2f + kGap, 1e-4f);
  mover->Move({2, 0, 0});  // off the step, then down
  EXPECT_EQ(mover->Move({0, -1, 0}), CollisionFlags::Below);
  EXPECT_NEAR(feet(), kGap, 1e-4f);
  EXPECT_EQ(mover->Move({5, 0, 0}), CollisionFlags::Sides);
  EXPECT_NEAR(position().x, 7.0f - kGap, 1e-4f);
}

// Three boxes lie in the path, each passed for a different reason: a trigger, an ignored pair of
// layers, and a child of the mover that travels with it.
TEST_F(CharacterControllerTest, PassesThroughTriggersIgnoredLayersAndItsOwnChildren) {
  BoxCollider& volume = Box({2, 1, 0}, {1, 4, 10});
  volume.isTrigger = true;
  BoxCollider& ghostWall = Box({4, 1, 0}, {1, 4, 10});
  ghostWall.gameObject().SetLayer(5);
  mover->gameObject().SetLayer(6);
  Physics::Of(*w).IgnoreLayerCollision(5, 6);
  GameObject& shield = w->CreateGameObject("shield", &mover->transform());
  shield.transform().SetLocalPosition({0.8f, 0, 0});
  shield.AddComponent<BoxCollider>();
  EXPECT_EQ(mover->Move({6, 0, 0}), CollisionFlags::None);
  EXPECT_NEAR(position().x, 6.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, DisabledMoverDoesNothing) {
  mover->SetEnabled(false);
  EXPECT_EQ(mover->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(position(), glm::vec3(0, 1, 0));
  // Enabled again first, so that the inactive object alone is what blocks the second move.
  mover->SetEnabled(true);
  mover->gameObject().SetActive(false);
  EXPECT_EQ(mover->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(position(), glm::vec3(0, 1, 0));
}

TEST_F(CharacterControllerTest, ShrunkMoverFitsUnderALowBar) {
  Box({0, -0.5f, 0}, {40, 1, 10});
  Box({3, 1.5f, 0}, {1, 2, 10});  // a bar from y = 0.5 up
  mover->transform().SetPosition({0, 1 + kGap, 0});
  EXPECT_EQ(mover->Move({5, 0, 0}), CollisionFlags::Sides);
  // At scale 0.2 the half height is 0.2, so this centre puts the top at 0.4 plus the gap, under
  // the bar's edge at 0.5.
  mover->transform().SetPosition({0, 0.2f + kGap, 0});
  mover->transform().SetLocalScale(glm::vec3(0.2f));  // 0.4 high, feet at kGap
  EXPECT_EQ(mover->Move({5, 0, 0}), CollisionFlags::None);
  EXPECT_NEAR(position().x, 5.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, EmbeddedMoverIsPushedOutFirst) {
  Box({0, -0.5f, 0}, {40, 1, 10});
  mover->transform().SetPosition({0, 0.8f, 0});  // feet 0.2 into the ground
  // Moving down by 0.1 cannot raise the feet from -0.2, so ending at the gap shows that the
  // overlap was resolved upwards.
  EXPECT_EQ(mover->Move({0, -0.1f, 0}), CollisionFlags::Below);
  EXPECT_NEAR(feet(), kGap, 1e-3f);
}

}  // namespace
}  // namespace rv
