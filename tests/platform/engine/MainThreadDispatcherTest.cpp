/*
 * Checks when work given to the dispatcher runs and which world receives it. Post and
 * PostNextFrame only queue a callable; a tick or a direct Drain runs it later. Worker threads use
 * the static PostToCurrentWorld, which picks the receiving world itself, while a poster stays tied
 * to the world it came from. Each worker is joined before the queue is drained, so results are
 * read without a race.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThreadDispatcher.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

// Writes "update" in its Update and, in its first frame, posts through the dispatcher.
class Poster final : public Component {
 public:
  explicit Poster(std::vector<std::string>& log) : Component(kUpdate), log_(log) {}
  void Update() override {
    log_.push_back("update");
    // Later frames only log, so each posted entry can appear just once.
    if (posted_) return;
    posted_ = true;
    MainThreadDispatcher& dispatcher = world().dispatcher();
    dispatcher.Post([this] { log_.push_back("posted in update"); });
    dispatcher.PostNextFrame([this] { log_.push_back("next frame from update"); });
  }

 private:
  std::vector<std::string>& log_;
  bool posted_ = false;
};

TEST(MainThreadDispatcherTest, WorkRunsAfterTheFramesUpdatesAndNeverInsideThePost) {
  test::TestWorld w;
  std::vector<std::string> log;
  MainThreadDispatcher& dispatcher = w->dispatcher();
  dispatcher.Post([&] { log.push_back("posted between frames"); });
  dispatcher.PostNextFrame([&] { log.push_back("next frame between frames"); });
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(dispatcher.hasDrained());

  w->CreateGameObject("poster").AddComponent<Poster>(log);
  w.Tick();
  // Between frames both kinds of post run in the coming frame, in the order posted. From inside
  // Update they differ: Post still makes this frame's drain, while PostNextFrame waits for the one
  // after.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "posted between frames",
                                           "next frame between frames", "posted in update"}));
  EXPECT_TRUE(dispatcher.hasDrained());

  log.clear();
  w.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"update", "next frame from update"}));
  EXPECT_EQ(dispatcher.pending(), 0u);
}

TEST(MainThreadDispatcherTest, WorkPostedDuringADrainWaitsAndFailuresDoNotStopTheBatch) {
  test::TestWorld w;
  MainThreadDispatcher& dispatcher = w->dispatcher();
  std::vector<int> ran;
  dispatcher.Post([&] {
    ran.push_back(1);
    dispatcher.Post([&] { ran.push_back(4); });
  });
  dispatcher.Post([] { throw std::runtime_error("answer handler broke"); });
  dispatcher.Post([&] { ran.push_back(3); });
  // The job that throws counts as run, giving 3. The job posted during the drain is left for the
  // next one, so work that posts itself again cannot keep a drain going forever.
  EXPECT_EQ(dispatcher.Drain(), 3u);
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(w.console.Count(LogChannel::Error, "answer handler broke"), 1);
  EXPECT_EQ(dispatcher.Drain(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(dispatcher.Drain(), 0u);
}

TEST(MainThreadDispatcherTest, WorkerPostsReachTheNewestLiveWorldInOrder) {
  test::TestWorld first;
  std::vector<int> inFirst;
  std::vector<int> inSecond;
  MainThreadDispatcher::Poster toSecond;
  {
    test::TestWorld second;
    toSecond = second->dispatcher().poster();
    std::thread([&] {
      for (int i = 0; i < 100; ++i) {
        // i is captured by value because the job runs long after the loop has moved on.
        EXPECT_TRUE(MainThreadDispatcher::PostToCurrentWorld([&, i] { inSecond.push_back(i); }));
      }
    }).join();
    // Shows that the posts went to the newer world alone and were not given to both.
    EXPECT_EQ(first->dispatcher().Drain(), 0u);
    second.Tick();
    ASSERT_EQ(inSecond.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(inSecond[static_cast<std::size_t>(i)], i);
  }
  // The second world is gone: its poster drops work, the route is back on the first world.
  toSecond([&] { inSecond.push_back(-1); });
  std::thread([&] {
    MainThreadDispatcher::PostToCurrentWorld([&] { inFirst.push_back(1); });
  }).join();
  first.Tick();
  EXPECT_EQ(inFirst, std::vector<int>{1});
  EXPECT_EQ(inSecond.size(), 100u);
}

TEST(MainThreadDispatcherTest, AScratchWorldLeavesWorkerPostsToTheWorldItWasMadeBeside) {
  test::TestWorld session;
  std::vector<int> ran;
  {
    // A scratch world becomes the current world on this thread but does not take over the route
    // for worker posts, so the job waits for the session's tick.
    World scratch(WorldOptions::Scratch());
    EXPECT_EQ(World::Current(), &scratch);
    std::thread([&] {
      EXPECT_TRUE(MainThreadDispatcher::PostToCurrentWorld([&] { ran.push_back(1); }));
    }).join();
    EXPECT_EQ(scratch.dispatcher().pending(), 0u);
  }
  session.Tick();
  EXPECT_EQ(ran, std::vector<int>{1});
}

TEST(MainThreadDispatcherTest, WithoutAWorldWorkerPostsAreRefused) {
  EXPECT_FALSE(MainThreadDispatcher::PostToCurrentWorld([] {}));
}

}  // namespace
}  // namespace rv
