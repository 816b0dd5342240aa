/*
 * Checks delayed calls on a simulated clock: a test queues calls through CInvoker, advances the
 * world with Tick and compares the names gathered in ran. Together the tests fix the rules a
 * change must keep: a call does not run in the pass that queued it, due calls run in queueing
 * order, real time counts instead of game time, and a call can be cancelled only after a pass has
 * taken it up.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utility/CInvoker.h"
#include "platform/engine/GameObject.h"
#include "tests/support/TestWorld.h"

namespace Halvora::Utility {
namespace {

// Every test starts one frame in, so the game clock no longer reads 0 (except where stated).
class CInvokerTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Tick(0.25); }

  // A call that records its name when it runs.
  Invokable Record(std::string name) {
    // The returned call captures the fixture, so it must not run after the test has ended.
    return [this, name = std::move(name)] { ran.push_back(name); };
  }

  rv::test::TestWorld world;
  std::vector<std::string> ran;
};

TEST_F(CInvokerTest, ZeroDelayRunsOnTheNextPassNeverWithinTheCurrentOne) {
  CInvoker::InvokeDelayed(
      [this] {
        ran.push_back("outer");
        // Queued while a pass is running, so it is left for the next pass although its delay is
        // already over.
        CInvoker::InvokeDelayed(Record("inner"), 0.0f);
      },
      0.0f);
  EXPECT_TRUE(ran.empty());

  world.Tick(0.25);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));

  world.Tick(0.25);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(CInvokerTest, DueItemsRunOnceInQueueingOrderAndTheRestWait) {
  CInvoker::InvokeDelayed(Record("late"), 1.0f);
  CInvoker::InvokeDelayed(Record("a"), 0.5f);
  CInvoker::InvokeDelayed(Record("b"), 0.25f);
  CInvoker::InvokeDelayed(Record("c"), 0.5f);

  // One step of 0.5 s makes three calls due together. "b" was due earliest, at 0.25 s, yet the
  // order stays that of queueing: a, b, c.
  world.Tick(0.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(CInvoker::Instance().scheduledCount(), 1u);

  // "late" is due on the first of these passes; the other two would expose a second run.
  world.Tick(0.5, 3);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "late"}));
  EXPECT_EQ(CInvoker::Instance().scheduledCount(), 0u);
}

TEST_F(CInvokerTest, RunsOnRealTimeWhileTheGameIsPaused) {
  // A scale of 0 stops the game clock, so only real time can make the call due.
  world->time().SetTimeScale(0.0f);
  const float gameTime = world->time().time();
  CInvoker::InvokeDelayed(Record("due"), 1.0f);

  world.Tick(0.5);
  EXPECT_TRUE(ran.empty());
  // Brings the real time to 0.5 + 0.5 = 1.0 s: a call is due when its delay is exactly reached.
  world.Tick(0.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"due"}));
  EXPECT_EQ(world->time().time(), gameTime);
}

TEST_F(CInvokerTest, WhileTheGameClockReadsZeroTheDelayCountsFromProcessStart) {
  rv::test::TestWorld fresh;  // no frame yet: the game clock reads exactly 0
  fresh.clock().Advance(5.0);
  // The due time becomes 0 + 1.0 s while the real clock already stands at 5.0 s, so the first pass
  // finds the call due.
  CInvoker::InvokeDelayed(Record("bare delay"), 1.0f);

  fresh.Tick(0.02);  // the first frame reads 0 throughout
  EXPECT_EQ(ran, (std::vector<std::string>{"bare delay"}));

  fresh.Tick(0.02);  // from the second frame on the game clock has moved
  // This due time lies a full second ahead, and the next frame adds only 0.02 s, so the call keeps
  // waiting.
  CInvoker::InvokeDelayed(Record("from now"), 1.0f);
  fresh.Tick(0.02);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(CInvokerTest, CancelNeutralisesTheFirstScheduledItemWithThatId) {
  CInvoker::InvokeDelayed(Record("first"), 1.0f, "shot");
  CInvoker::InvokeDelayed(Record("second"), 1.0f, "shot");
  CInvoker::InvokeDelayed(Record("other"), 1.0f, "other");
  // Needed before cancelling: until a pass has taken the items up, CancelInvoke does not find
  // them.
  world.Tick(0.25);

  EXPECT_TRUE(CInvoker::CancelInvoke("shot"));
  EXPECT_FALSE(CInvoker::CancelInvoke("unknown"));
  world.Tick(1.0);

  EXPECT_EQ(ran, (std::vector<std::string>{"second", "other"}));
}

TEST_F(CInvokerTest, RepeatedCancelReachesEveryItemAndThenReportsNone) {
  CInvoker::InvokeDelayed(Record("first"), 1.0f, "shot");
  CInvoker::InvokeDelayed(Record("second"), 1.0f, "shot");
  world.Tick(0.25);

  EXPECT_TRUE(CInvoker::CancelInvoke("shot"));
  EXPECT_TRUE(CInvoker::CancelInvoke("shot"));
  // Each successful call took out one item, so two items with the same id are used up after two
  // calls.
  EXPECT_FALSE(CInvoker::CancelInvoke("shot"));
  world.Tick(1.0);

  EXPECT_TRUE(ran.empty());
}

TEST_F(CInvokerTest, ItemQueuedInTheSameFrameCannotBeCancelled) {
  CInvoker::InvokeDelayed(Record("queued"), 0.5f, "id");

  // A failed cancel leaves the item untouched, and it still runs once its 0.5 s have passed.
  EXPECT_FALSE(CInvoker::CancelInvoke("id"));
  world.Tick(0.5);

  EXPECT_EQ(ran, (std::vector<std::string>{"queued"}));
}

TEST_F(CInvokerTest, CancelFromAnEarlierItemOfThePassStopsALaterOne) {
  // Both flags start opposite to the expected result, so a cancelling call that did not run would
  // fail the test.
  bool cancelledLater = false;
  bool cancelledEarlier = true;
  CInvoker::InvokeDelayed(Record("earlier"), 0.0f, "earlier");
  CInvoker::InvokeDelayed([&] { cancelledLater = CInvoker::CancelInvoke("later"); }, 0.0f);
  CInvoker::InvokeDelayed(Record("later"), 0.0f, "later");
  CInvoker::InvokeDelayed([&] { cancelledEarlier = CInvoker::CancelInvoke("earlier"); }, 0.0f);

  // The four calls run in one pass in queueing order: "earlier" runs, the second call cancels
  // "later" before its turn, and the fourth finds "earlier" already done. The second pass shows
  // that nothing is left over.
  world.Tick(0.25, 2);

  EXPECT_TRUE(cancelledLater);
  EXPECT_FALSE(cancelledEarlier) << "an item that already ran is not cancellable";
  EXPECT_EQ(ran, (std::vector<std::string>{"earlier"}));
  EXPECT_EQ(CInvoker::Instance().scheduledCount(), 0u);
}

TEST_F(CInvokerTest, ThrowingCallIsLoggedOnceAndNothingRunsTwice) {
  CInvoker::InvokeDelayed(Record("before"), 0.0f);
  CInvoker::InvokeDelayed([] { throw std::runtime_error("boom"); }, 0.0f);
  CInvoker::InvokeDelayed(Record("after"), 0.0f);

  // Three passes, because a failed item that stayed scheduled would throw and log again on the
  // next one.
  world.Tick(0.25, 3);

  EXPECT_EQ(ran, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "Delayed call failed: boom"), 1);
  EXPECT_EQ(CInvoker::Instance().scheduledCount(), 0u);
}

TEST_F(CInvokerTest, RealDeltaTimeIsTheRealTimeBetweenTheLastTwoPasses) {
  // Creates the invoker first, so that both frames below count as passes.
  CInvoker::Instance();
  world->time().SetTimeScale(0.0f);
  world.Tick(0.25);
  world.Tick(0.5);
  // The last pass came 0.5 s of real time after the one before it; with the game clock stopped, a
  // game-time delta would read 0.
  EXPECT_FLOAT_EQ(CInvoker::RealDeltaTime(), 0.5f);
}

TEST_F(CInvokerTest, LivesOnAPersistentObjectAndIsRecreatedWhenDestroyed) {
  CInvoker::Instance();
  world.Tick(0.25);  // marked persistent when it starts
  rv::GameObject& object = CInvoker::Instance().gameObject();
  EXPECT_EQ(object.name(), "_BriskoInvoker");
  EXPECT_EQ(object.scene(), &world->persistentScene());

  // Objects of the active scene go with it, while the invoker survives because it lives in the
  // persistent scene.
  world->UnloadScene(world->activeScene());
  CInvoker::InvokeDelayed(Record("after scene change"), 0.0f);
  world.Tick(0.25);
  EXPECT_EQ(ran, (std::vector<std::string>{"after scene change"}));

  // A reference that reads as false once its object is destroyed, which proves below that the
  // later invoker is a different object.
  const rv::Ref<rv::GameObject> old(CInvoker::Instance().gameObject());
  world->Destroy(CInvoker::Instance().gameObject());
  CInvoker::InvokeDelayed(Record("on the new one"), 0.0f);
  world.Tick(0.25, 2);

  EXPECT_FALSE(old);
  EXPECT_EQ(CInvoker::Instance().gameObject().name(), "_BriskoInvoker");
  EXPECT_EQ(ran, (std::vector<std::string>{"after scene change", "on the new one"}));
}

}  // namespace
}  // namespace Halvora::Utility
