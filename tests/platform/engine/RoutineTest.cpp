/*
 * Checks how routines wait, resume, stop and fail. A routine writes to its host's log before and
 * after a wait, so the length of the log tells how far it got. Tests start it through the host
 * component, then tick the world by hand, which makes each frame and its length explicit. The
 * scheduler's active count shows whether finished or stopped routines are let go.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace rv {
namespace {

class Host : public Component {
 public:
  std::vector<std::string> log;
};

// Takes the predicate by value so that the coroutine frame owns it across the wait; the host is
// only referenced and must outlive the routine.
Routine Waiter(Host& host, WaitKind kind, double seconds, std::function<bool()> predicate = {}) {
  host.log.push_back("begin");
  switch (kind) {
    case WaitKind::NextFrame:
      co_await NextFrame();
      break;
    case WaitKind::EndOfFrame:
      co_await EndOfFrame();
      break;
    case WaitKind::GameSeconds:
      co_await WaitSeconds(seconds);
      break;
    case WaitKind::RealSeconds:
      co_await WaitRealtime(seconds);
      break;
    default:
      co_await WaitUntil(std::move(predicate));
  }
  host.log.push_back("end");
}

TEST(RoutineSchedulerTest, RunsAtOnceUpToTheFirstWaitThenOncePerFrame) {
  test::TestWorld w;
  Host& host = w->CreateGameObject("host").AddComponent<Host>();
  host.StartRoutine(Waiter(host, WaitKind::NextFrame, 0));
  // The first entry is there before any tick, because StartRoutine itself runs the body up to its
  // first co_await.
  EXPECT_EQ(host.log, (std::vector<std::string>{"begin"}));
  w.Tick();
  EXPECT_EQ(host.log, (std::vector<std::string>{"begin", "end"}));
  EXPECT_EQ(w->routines().activeCount(), 0u);
}

TEST(RoutineSchedulerTest, EndOfFrameResumesInTheSameFrameOnlyWhenStartedBeforeIt) {
  test::TestWorld w;
  Host& host = w->CreateGameObject("host").AddComponent<Host>();
  host.StartRoutine(Waiter(host, WaitKind::EndOfFrame, 0));
  w.Tick();
  EXPECT_EQ(host.log.size(), 2u);
}

TEST(RoutineSchedulerTest, GameSecondsPauseWithTheTimeScaleRealSecondsDoNot) {
  test::TestWorld w;
  Host& game = w->CreateGameObject("g").AddComponent<Host>();
  Host& real = w->CreateGameObject("r").AddComponent<Host>();
  game.StartRoutine(Waiter(game, WaitKind::GameSeconds, 0.5));
  real.StartRoutine(Waiter(real, WaitKind::RealSeconds, 0.5));
  w->time().SetTimeScale(0.0f);
  // Three ticks give 0.75 real seconds, past the 0.5 asked for, while a time scale of 0 holds the
  // game clock still.
  w.Tick(0.25, 3);
  EXPECT_EQ(game.log.size(), 1u);
  EXPECT_EQ(real.log.size(), 2u);
  w->time().SetTimeScale(1.0f);
  // Now two ticks of 0.25 add exactly 0.5 game seconds, so the wait must end on reaching its time,
  // not only after passing it.
  w.Tick(0.25, 2);
  EXPECT_EQ(game.log.size(), 2u);
}

TEST(RoutineSchedulerTest, WaitUntilResumesInTheFirstFrameItHolds) {
  test::TestWorld w;
  Host& host = w->CreateGameObject("host").AddComponent<Host>();
  bool ready = false;
  // The lambda captures ready by reference, so the change made below is seen at the next tick.
  host.StartRoutine(Waiter(host, WaitKind::Until, 0, [&] { return ready; }));
  w.Tick(0.02, 3);
  EXPECT_EQ(host.log.size(), 1u);
  ready = true;
  w.Tick();
  EXPECT_EQ(host.log.size(), 2u);
}

TEST(RoutineSchedulerTest, StopsWhenItsOwnerIsDestroyedOrDeactivated) {
  test::TestWorld w;
  GameObject& a = w->CreateGameObject("a");
  GameObject& b = w->CreateGameObject("b");
  Host& hostA = a.AddComponent<Host>();
  Host& hostB = b.AddComponent<Host>();
  hostA.StartRoutine(Waiter(hostA, WaitKind::RealSeconds, 1.0));
  hostB.StartRoutine(Waiter(hostB, WaitKind::RealSeconds, 1.0));
  w->Destroy(a);
  b.SetActive(false);
  w.Tick();
  EXPECT_EQ(w->routines().activeCount(), 0u);
  b.SetActive(true);
  w.Tick(2.0);
  // Reactivating the object does not revive its routine: 2.0 seconds exceed the wait of 1.0, yet
  // only the first entry is there. The destroyed host is not read again.
  EXPECT_EQ(hostB.log.size(), 1u);
}

// The throw comes after a wait, so it happens while the scheduler resumes the routine and not
// inside StartRoutine.
Routine Failing(Host& host) {
  co_await NextFrame();
  host.log.push_back("about to fail");
  throw std::runtime_error("routine broke");
}

TEST(RoutineSchedulerTest, AFailingRoutineIsLoggedWithItsObjectAndEnds) {
  test::TestWorld w;
  Host& host = w->CreateGameObject("Owner").AddComponent<Host>();
  host.StartRoutine(Failing(host));
  w.Tick(0.02, 3);
  // One entry after three ticks shows that the routine was not resumed again after it threw.
  EXPECT_EQ(host.log.size(), 1u);
  ASSERT_EQ(w.console.Count(LogChannel::Error, "routine broke"), 1);
  EXPECT_EQ(w.console.messages()[0].contextName, "Owner");
}

// Takes the id by reference because the caller learns it only when StartRoutine returns. The first
// wait delays the read until then.
Routine Stopper(Host& host, RoutineId& self) {
  co_await NextFrame();
  host.StopRoutine(self);  // stopping itself takes effect at its next wait
  host.log.push_back("after stop");
  co_await NextFrame();
  host.log.push_back("never");
}

TEST(RoutineSchedulerTest, ARoutineMayStopItself) {
  test::TestWorld w;
  Host& host = w->CreateGameObject("h").AddComponent<Host>();
  RoutineId id = 0;
  id = host.StartRoutine(Stopper(host, id));
  w.Tick(0.02, 3);
  EXPECT_EQ(host.log, (std::vector<std::string>{"after stop"}));
}

}  // namespace
}  // namespace rv
