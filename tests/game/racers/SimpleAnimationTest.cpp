/*
 * Checks when SimpleAnimation reports progress and completion, by stepping a world in
 * quarter-second frames and recording the callbacks in the fixture. A timed run rises to 1,
 * delivers that 1 again a frame later, then completes; its component goes but its object stays for
 * the next animation. Stopping, pausing, delays and missing durations are tested against that
 * sequence.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/racers/SimpleAnimation.h"
#include "platform/engine/GameObject.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

class SimpleAnimationTest : public ::testing::Test {
 protected:
  rv::Ref<SimpleAnimation> Animate(float time, float delay = 0.0f) {
    return SimpleAnimation::AnimateLinear(
        time, delay, [this](float progress) { values.push_back(progress); },
        [this] { ++completions; });
  }

  // Call it while the animation is alive: the component's reference goes empty on completion, but
  // the object's can still be checked afterwards.
  static rv::Ref<rv::GameObject> ObjectOf(const rv::Ref<SimpleAnimation>& animation) {
    return rv::Ref<rv::GameObject>(animation->gameObject());
  }

  rv::test::TestWorld world;
  std::vector<float> values;
  int completions = 0;
};

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
  // A failed ASSERT returns from this helper alone, which keeps the loop from reading past the
  // shorter list; the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << i;
}

TEST_F(SimpleAnimationTest, StepsOncePerFrameDeliversOneTwiceThenCompletesAndGoes) {
  const auto animation = SimpleAnimation::AnimateLinear(
      1.0f, [this](float progress) { values.push_back(progress); }, [this] { ++completions; });
  const auto object = ObjectOf(animation);
  EXPECT_EQ(object->name(), "Animation");

  world.Tick(0.25, 4);
  ExpectValues(values, {0.25f, 0.5f, 0.75f, 1.0f});
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(animation);

  world.Tick(0.25);
  ExpectValues(values, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f});
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(animation);

  world.Tick(0.25, 3);
  EXPECT_EQ(values.size(), 5u);
  EXPECT_EQ(completions, 1);
}

TEST_F(SimpleAnimationTest, ACompletedAnimationsObjectCarriesTheNextOne) {
  const auto object = ObjectOf(Animate(0.0f));
  world.Tick(0.25);
  // Counted once the first animation has left its object behind, so a round that made a new one
  // would raise the number.
  const std::size_t objects = world->objectCount();

  for (int round = 0; round < 5; ++round) {
    const auto next = Animate(0.0f);
    EXPECT_EQ(ObjectOf(next), object) << round;
    world.Tick(0.25);
    EXPECT_FALSE(next);
  }
  EXPECT_EQ(completions, 6);
  EXPECT_EQ(world->objectCount(), objects);
}

TEST_F(SimpleAnimationTest, AnObjectDestroyedFromOutsideEndsItsAnimationAndIsNotReused) {
  const auto first = Animate(1.0f);
  const auto firstObject = ObjectOf(first);
  world.Tick(0.25);
  world->Destroy(*firstObject);
  world.Tick(0.25);
  EXPECT_FALSE(first);
  EXPECT_FALSE(firstObject);

  values.clear();
  const auto second = Animate(0.0f);
  EXPECT_TRUE(ObjectOf(second));
  world.Tick(0.25);
  ExpectValues(values, {1.0f, 1.0f});
  EXPECT_EQ(completions, 1);
}

TEST_F(SimpleAnimationTest, StopEndsItWithoutCompletionAndTheObjectStays) {
  const auto animation = Animate(1.0f);
  world.Tick(0.25, 2);

  animation->Stop();
  // Two frames plus these six pass the five that a one-second run needs, so a missed stop would
  // show.
  world.Tick(0.25, 6);

  ExpectValues(values, {0.25f, 0.5f});
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(animation);
}

TEST_F(SimpleAnimationTest, StopFromInsideTheFinalFrameCallbackSkipsCompletion) {
  rv::Ref<SimpleAnimation> animation;
  // Declared first and assigned here so the callback can capture it; the callback first runs in a
  // tick, when the reference is set.
  animation = SimpleAnimation::AnimateLinear(
      0.5f,
      [&](float progress) {
        values.push_back(progress);
        if (values.size() == 3) animation->Stop();  // the repeated final 1
      },
      [this] { ++completions; });

  world.Tick(0.25, 5);

  ExpectValues(values, {0.5f, 1.0f, 1.0f});
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(animation);
}

TEST_F(SimpleAnimationTest, PausedGameRepeatsTheValue) {
  Animate(1.0f);
  world.Tick(0.25);

  world->time().SetTimeScale(0.0f);
  world.Tick(0.25, 3);
  world->time().SetTimeScale(1.0f);
  world.Tick(0.25);

  // Paused frames still call back, but progress follows game time, so 0.25 comes four times before
  // 0.5.
  ExpectValues(values, {0.25f, 0.25f, 0.25f, 0.25f, 0.5f});
}

TEST_F(SimpleAnimationTest, DelayPassesInRealTimeWhileTheGameIsPaused) {
  world->time().SetTimeScale(0.0f);
  Animate(1.0f, 0.5f);

  world.Tick(0.25, 2);  // started at 0.25 real seconds; due at 0.75
  EXPECT_TRUE(values.empty());

  world.Tick(0.25);
  // The delay is over but game time has not moved, so progress starts at 0 and none of the delay
  // counts towards it.
  ExpectValues(values, {0.0f});

  world->time().SetTimeScale(1.0f);
  world.Tick(0.25);
  ExpectValues(values, {0.0f, 0.25f});
}

TEST_F(SimpleAnimationTest, NoDurationCompletesOnTheFirstStep) {
  struct Case {
    float time;
    float timeScale;
  };
  // Zero length, zero length with game time stopped, and negative length must all give 1 twice and
  // complete within a single tick, where a timed run needs another frame for the repeat.
  for (const Case& c : {Case{0.0f, 1.0f}, Case{0.0f, 0.0f}, Case{-1.0f, 1.0f}}) {
    SCOPED_TRACE(::testing::Message() << "time " << c.time << " scale " << c.timeScale);
    values.clear();
    completions = 0;
    world->time().SetTimeScale(c.timeScale);
    const auto object = ObjectOf(Animate(c.time));

    world.Tick(0.25);

    ExpectValues(values, {1.0f, 1.0f});
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(object) << "kept for the next animation";
  }
}

}  // namespace
}  // namespace game
