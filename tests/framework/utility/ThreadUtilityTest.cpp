/*
 * Exercises the hand-over of work from worker threads to the main thread and the running of named
 * methods on background threads. The fixture makes the test thread the main one, so
 * ExecuteOnMainThread runs a callback inline there and queues it when a worker calls.
 * InvokeAwaitingCallbacks, or a frame of the world, then runs what is queued. The queue belongs to
 * the current world. Background methods report through console lines, so those tests join the
 * threads before reading the console.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/utility/ThreadUtility.h"
#include "tests/support/TestWorld.h"

namespace Halvora::Utility {
namespace {

// The test thread acts as the main thread of a world and drains its queue by hand.
class ThreadUtilityTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so `world` already exists here.
  ThreadUtilityTest() { ThreadUtility::SetMainThreadId(); }
  // This body runs before `world` is destroyed, so background threads end while the world and its
  // console still exist.
  ~ThreadUtilityTest() override { ThreadUtility::JoinBackgroundThreads(); }

  // Joining at once makes the hand-over repeatable: when this returns, the worker has queued its
  // callbacks and no longer touches what `work` captured by reference.
  static void OnWorker(std::function<void()> work) { std::thread(std::move(work)).join(); }

  rv::test::TestWorld world;
};

constexpr const char* kNeverDispatched = "InvokeAwaitingCallbacks has never been called";

TEST_F(ThreadUtilityTest, MainThreadCallsRunAtOnceAndWorkerCallsAtTheNextDrain) {
  std::vector<std::string> order;
  OnWorker([&] { ThreadUtility::ExecuteOnMainThread([&] { order.push_back("worker"); }); });
  // The worker's callback was queued first, but this one runs inside the call, so "main" comes
  // before "worker".
  ThreadUtility::ExecuteOnMainThread([&] { order.push_back("main"); });
  EXPECT_EQ(order, std::vector<std::string>{"main"});
  // Two calls came before any drain, yet the warning is logged once.
  EXPECT_EQ(world.console.Count(rv::LogChannel::Warning, kNeverDispatched), 1);

  ThreadUtility::InvokeAwaitingCallbacks();
  EXPECT_EQ(order, (std::vector<std::string>{"main", "worker"}));
  ThreadUtility::ExecuteOnMainThread([] {});
  EXPECT_EQ(world.console.Count(rv::LogChannel::Warning, kNeverDispatched),
            1);  // none after a drain
}

TEST_F(ThreadUtilityTest, TheWorldsFrameDrainsWorkerCallbacksOfThatWorldOnly) {
  std::vector<std::string> order;
  {
    // The inner world is current while it lives, so this callback lands in its queue. The world
    // ends without a drain and the callback never runs.
    rv::test::TestWorld other;
    OnWorker([&] { ThreadUtility::ExecuteOnMainThread([&] { order.push_back("other"); }); });
  }
  OnWorker([&] { ThreadUtility::ExecuteOnMainThread([&] { order.push_back("worker"); }); });
  // Queuing alone does not set the flag; the drain inside Tick does.
  EXPECT_FALSE(ThreadUtility::WasDispatched());
  world.Tick();
  EXPECT_EQ(order, std::vector<std::string>{"worker"});
  EXPECT_TRUE(ThreadUtility::WasDispatched());
}

TEST_F(ThreadUtilityTest, CallbacksQueuedDuringADrainWaitForTheNext) {
  ThreadUtility::InvokeAwaitingCallbacks();
  int ranNested = 0;
  int ranInline = 0;
  OnWorker([&] {
    ThreadUtility::ExecuteOnMainThread([&] {
      // This waits, in the middle of a drain, for a worker that queues a callback. A drain that
      // held the queue's lock while running callbacks would hang here.
      OnWorker([&] { ThreadUtility::ExecuteOnMainThread([&] { ++ranNested; }); });
      // The caller is already on the main thread, so this runs inline even during a drain.
      ThreadUtility::ExecuteOnMainThread([&] { ++ranInline; });
    });
  });
  ThreadUtility::InvokeAwaitingCallbacks();
  EXPECT_EQ(ranInline, 1);
  EXPECT_EQ(ranNested, 0);
  ThreadUtility::InvokeAwaitingCallbacks();
  EXPECT_EQ(ranNested, 1);
}

TEST_F(ThreadUtilityTest, AFailingCallbackDoesNotDropTheOnesAfterIt) {
  std::vector<int> ran;
  OnWorker([&] {
    ThreadUtility::ExecuteOnMainThread([&] { ran.push_back(1); });
    // The drain catches this, logs its text as an error and goes on with the third callback, so
    // `ran` ends as 1, 3.
    ThreadUtility::ExecuteOnMainThread([] { throw std::runtime_error("download handler broke"); });
    ThreadUtility::ExecuteOnMainThread([&] { ran.push_back(3); });
  });
  ThreadUtility::InvokeAwaitingCallbacks();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "download handler broke"), 1);
}

TEST_F(ThreadUtilityTest, EightProducersEachCallbackRunsOnceInProducerOrder) {
  constexpr int kProducers = 8;
  constexpr int kPerProducer = 20000;
  std::vector<std::vector<int>> seen(kProducers);
  std::atomic<int> finished{0};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    // `p` is copied because the loop changes it. The rest is captured by reference and outlives
    // the threads, which are joined below.
    producers.emplace_back([&, p] {
      for (int i = 0; i < kPerProducer; ++i) {
        // The vectors in `seen` need no lock, because only the drains on the main thread run these
        // callbacks.
        ThreadUtility::ExecuteOnMainThread(
            [&seen, p, i] { seen[static_cast<std::size_t>(p)].push_back(i); });
      }
      ++finished;
    });
  }
  while (finished.load() < kProducers) ThreadUtility::InvokeAwaitingCallbacks();
  for (std::thread& producer : producers) producer.join();
  // A producer can queue its last callbacks and raise `finished` after the loop's final drain, so
  // one more drain after the joins collects the rest.
  ThreadUtility::InvokeAwaitingCallbacks();
  for (int p = 0; p < kProducers; ++p) {
    const auto& values = seen[static_cast<std::size_t>(p)];
    // A lost or repeated callback changes the size; the loop below then checks the order.
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kPerProducer));
    for (int i = 0; i < kPerProducer; ++i) ASSERT_EQ(values[static_cast<std::size_t>(i)], i);
  }
}

TEST_F(ThreadUtilityTest, FailingMethodLogsTheErrorThenTheResultThenCallsBack) {
  // Starts as true, so the false expected at the end proves that the callback ran, and ran off the
  // main thread.
  std::atomic<bool> callbackOnMain{true};
  auto thread = ThreadUtility::RunMethodInThread(
      "Unpack", [] { throw std::runtime_error("archive is corrupt"); },
      [&] { callbackOnMain = ThreadUtility::IsMainThread(); });
  ASSERT_NE(thread, nullptr);
  thread->WaitUntilFinished();
  ThreadUtility::JoinBackgroundThreads();
  const auto lines = world.console.messages();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "[Thread / Unpack] Started");
  EXPECT_EQ(lines[1].channel, rv::LogChannel::Error);
  EXPECT_EQ(lines[1].text, "Exception while executing thread:\narchive is corrupt");
  EXPECT_EQ(lines[2].text, "[Thread / Unpack] Result: Unexpected error");
  EXPECT_FALSE(callbackOnMain.load());
}

TEST_F(ThreadUtilityTest, MethodOutcomesAreSummarisedInTheResultLine) {
  auto success = ThreadUtility::RunMethodInThread("Quiet", [] {});
  auto cancelled = ThreadUtility::RunMethodInThreadAsync("Fetch", [] {
    // The future has already failed when it is returned, so the outcome comes from the future and
    // not from a throw in the method. Cancellation is reported as Info, with no error line.
    std::promise<void> promise;
    promise.set_exception(std::make_exception_ptr(TaskCancelled()));
    return promise.get_future();
  });
  ThreadUtility::JoinBackgroundThreads();
  EXPECT_EQ(world.console.Count(rv::LogChannel::Info, "[Thread / Quiet] Result: Success"), 1);
  EXPECT_EQ(
      world.console.Count(rv::LogChannel::Info, "[Thread / Fetch] Result: Async task cancelled."),
      1);
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error), 0);
}

TEST_F(ThreadUtilityTest, NullMethodOnlyLogsTheError) {
  bool called = false;
  // No thread is returned, the callback is skipped and not even a "Started" line is written.
  EXPECT_EQ(ThreadUtility::RunMethodInThread("Nothing", nullptr, [&] { called = true; }), nullptr);
  ThreadUtility::JoinBackgroundThreads();
  EXPECT_FALSE(called);
  const auto lines = world.console.messages();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Target method passed to the thread is null");
}

}  // namespace
}  // namespace Halvora::Utility
