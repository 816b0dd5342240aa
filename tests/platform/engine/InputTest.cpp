/*
 * Scripts mouse and touch actions on a fake source and checks what the input system reports frame
 * by frame. Actions queue on the fake and take effect at the next world tick, so each test
 * alternates between scripting, ticking and checking. Press and release flags last for one frame,
 * while position and held state carry over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // The initialisers depend on the order of the members below: the world must exist before its
  // input, and the input before the source. The input owns the fake, and `fake` merely refers to
  // it.
  InputTest() : input(Input::Of(*w)), fake(input.SetSource(std::make_unique<FakeInputSource>())) {}

  void Tick() { w.Tick(); }

  test::TestWorld w;
  Input& input;
  FakeInputSource& fake;
};

TEST_F(InputTest, MousePressHoldMoveAndReleaseAcrossFrames) {
  fake.PressAt({10, 20});
  Tick();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_FALSE(input.pointerUp());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 20));
  EXPECT_EQ(input.primaryPointer().delta, glm::vec2(0)) << "a press is not a movement";
  EXPECT_TRUE(input.mousePresent());

  // From (10, 20) to (15, 18) gives a delta of (5, -2).
  fake.MoveTo({15, 18});
  Tick();
  EXPECT_FALSE(input.pointerDown());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.primaryPointer().delta, glm::vec2(5, -2));

  // A frame without any action keeps the button held but sets the delta back to zero.
  Tick();
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.primaryPointer().delta, glm::vec2(0));

  fake.Release();
  Tick();
  EXPECT_TRUE(input.pointerUp());
  EXPECT_FALSE(input.pointerHeld());
  // The last position stays readable after the release.
  EXPECT_EQ(input.pointerPosition(), glm::vec2(15, 18));

  Tick();
  EXPECT_FALSE(input.pointerUp());
  EXPECT_FALSE(input.pointerDown());
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreSeenInTwoFrames) {
  // Both taps are scripted before any tick, yet none of their edges may be lost or merged: the
  // first fills frames 1 and 2, the second frames 3 and 4, and frame 5 is idle.
  fake.Tap({5, 5});
  fake.Tap({7, 7});  // a second quick tap follows in later frames
  std::vector<std::pair<bool, bool>> seen;
  for (int i = 0; i < 5; ++i) {
    Tick();
    seen.emplace_back(input.pointerDown(), input.pointerUp());
  }
  const std::vector<std::pair<bool, bool>> expected = {
      {true, false}, {false, true}, {true, false}, {false, true}, {false, false}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(input.pointerPosition(), glm::vec2(7, 7));
}

TEST_F(InputTest, TouchPhasesAndDeltasFrameByFrame) {
  struct Step {
    std::function<void(FakeInputSource&)> script;
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
  };
  // Rows run in order on the same finger, each building on the last. A move to the same point
  // counts as Stationary, and a move together with a lift reports Ended but keeps the 10 px delta.
  const std::vector<Step> steps = {
      {[](FakeInputSource& f) {
         f.TouchBegin(3, {100, 100});
       },
       TouchPhase::Began,
       {100, 100},
       {0, 0}},
      {[](FakeInputSource&) {}, TouchPhase::Stationary, {100, 100}, {0, 0}},
      {[](FakeInputSource& f) {
         f.TouchMove(3, {110, 95});
       },
       TouchPhase::Moved,
       {110, 95},
       {10, -5}},
      {[](FakeInputSource& f) {
         f.TouchMove(3, {110, 95});
       },
       TouchPhase::Stationary,
       {110, 95},
       {0, 0}},
      {[](FakeInputSource& f) {
         f.TouchMove(3, {120, 95}), f.TouchEnd(3);
       },
       TouchPhase::Ended,
       {120, 95},
       {10, 0}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].script(fake);
    Tick();
    ASSERT_EQ(input.touchCount(), 1) << "step " << i;
    const Touch& touch = input.GetTouch(0);
    EXPECT_EQ(touch.fingerId, 3) << "step " << i;
    EXPECT_EQ(touch.phase, steps[i].phase) << "step " << i;
    EXPECT_EQ(touch.position, steps[i].position) << "step " << i;
    EXPECT_EQ(touch.deltaPosition, steps[i].delta) << "step " << i;
  }
  Tick();
  EXPECT_EQ(input.touchCount(), 0) << "an ended touch is gone the frame after";
  EXPECT_EQ(input.FindTouch(3), nullptr);
}

TEST_F(InputTest, CancelledTouchEndsWithoutAMoveOfTheOthers) {
  fake.TouchBegin(0, {1, 1});
  fake.TouchBegin(1, {2, 2});
  Tick();
  // The cancelled touch stays listed for one more frame, so its phase can be read, and leaves at
  // the next tick.
  fake.TouchCancel(1);
  Tick();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Canceled);
  EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Stationary);
  Tick();
  EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputTest, PrimaryPointerFollowsTheFirstFingerOnly) {
  fake.TouchBegin(4, {10, 10});
  Tick();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_FALSE(input.mousePresent()) << "touches are not a mouse";

  fake.TouchBegin(7, {500, 500});
  // Finger 7 goes down and finger 4 moves within one frame; the pointer must follow finger 4
  // alone.
  fake.TouchMove(4, {12, 10});
  Tick();
  EXPECT_FALSE(input.pointerDown()) << "a second finger does not press the primary pointer";
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 4) << "touches keep the order they went down in";
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(input.pointerPosition(), glm::vec2(12, 10));

  fake.TouchMove(7, {600, 600});
  Tick();
  EXPECT_EQ(input.pointerPosition(), glm::vec2(12, 10)) << "the second finger does not move it";

  fake.TouchEnd(4);
  Tick();
  EXPECT_TRUE(input.pointerUp());
  // Finger 7 is still down, but the primary role stays empty until a new finger lands.
  fake.TouchMove(7, {650, 650});
  Tick();
  EXPECT_FALSE(input.pointerHeld()) << "a finger that was not first does not take over";
  EXPECT_FALSE(input.pointerDown());

  // The same finger id comes back while 7 is still held and takes the free role.
  fake.TouchBegin(4, {30, 30});
  Tick();
  EXPECT_TRUE(input.pointerDown()) << "a finger going down while none is primary becomes primary";
  EXPECT_EQ(input.pointerPosition(), glm::vec2(30, 30));
}

TEST_F(InputTest, ScreenSizeComesFromTheSourceElseTheCamera) {
  // The camera's screen size is static and outlives this world, so it is put back at the end for
  // later tests.
  const glm::ivec2 saved = Camera::screenSize();
  Camera::SetScreenSize(640, 480);
  EXPECT_EQ(input.screenSize(), glm::ivec2(640, 480));
  fake.SetScreenSize(1000, 2000);
  EXPECT_EQ(input.screenSize(), glm::ivec2(1000, 2000));
  Camera::SetScreenSize(saved.x, saved.y);
}

TEST(InputWithoutSourceTest, NothingIsEverPressed) {
  test::TestWorld w;
  Input& input = Input::Of(*w);
  w.Tick(0.02, 3);
  EXPECT_FALSE(input.pointerDown() || input.pointerHeld() || input.pointerUp());
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.mousePresent());
  // Frames are counted even when there is no source to read.
  EXPECT_EQ(input.frame(), 3);
}

}  // namespace
}  // namespace rv
