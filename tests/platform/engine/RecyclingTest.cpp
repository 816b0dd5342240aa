/*
 * Checks the engine parts that avoid repeated heap work: the block pool, routine frames and inline
 * function objects. Pool tests free a block and compare the address of the next allocation with
 * it. The routine test starts one short routine after another on the same owner. The function test
 * counts live captures through copies, moves and resets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/engine/BlockPool.h"
#include "platform/engine/InlineFunction.h"
#include "platform/engine/Routine.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

TEST(BlockPoolTest, AFreedBlockComesBackForTheSameSizeClassOnly) {
  void* first = AllocateRecycled(100);
  FreeRecycled(first, 100);
  void* other = AllocateRecycled(300);  // another class: a block of its own
  EXPECT_NE(other, first);
  // With 64-byte classes, 100 and 120 both round up to 128, while 300 rounds up to 320. That is
  // why the second request cannot reuse the first block and the third can.
  void* again = AllocateRecycled(120);  // the same 64-byte class as 100
  EXPECT_EQ(again, first);
  FreeRecycled(again, 120);
  FreeRecycled(other, 300);

  void* large = AllocateRecycled(1 << 20);  // beyond the pooled sizes: plain heap
  FreeRecycled(large, 1 << 20);
}

TEST(BlockPoolTest, ABlockFreedOnAnotherThreadIsReused) {
  void* block = AllocateRecycled(64);
  // The join makes sure the block has been freed before this thread asks for the next one.
  std::thread([block] { FreeRecycled(block, 64); }).join();
  void* reused = AllocateRecycled(64);
  EXPECT_EQ(reused, block);
  FreeRecycled(reused, 64);
}

class Owner : public Component {};

Routine Counting(int& steps) {
  ++steps;
  co_await NextFrame();
  ++steps;
}

TEST(BlockPoolTest, RoutineFramesAreReused) {
  test::TestWorld world;
  Owner& owner = world->CreateGameObject("owner").AddComponent<Owner>();
  int steps = 0;
  for (int round = 0; round < 3; ++round) {
    owner.StartRoutine(Counting(steps));
    world.Tick(0.1, 2);
  }
  // Each round adds one step inside StartRoutine and one after the wait, so three rounds give 6.
  EXPECT_EQ(steps, 6);
  EXPECT_EQ(world->routines().activeCount(), 0u);
}

// Counts live copies, to catch a capture destroyed twice or never.
struct Tracked {
  explicit Tracked(int& live) : live_(&live) { ++*live_; }
  // Declaring a copy constructor leaves the type without a move constructor, so a move also copies
  // and raises the count until the source is destroyed.
  Tracked(const Tracked& other) : live_(other.live_) { ++*live_; }
  ~Tracked() { --*live_; }
  int* live_;
};

TEST(InlineFunctionTest, CopiesMovesAndEmptiesKeepEachCaptureOnce) {
  using Function = InlineFunction<int(int), 32>;
  // Declared outside the block so that it outlives the functions whose captures count themselves
  // in it.
  int live = 0;
  {
    Function empty;
    EXPECT_FALSE(empty);
    Function add = [tracked = Tracked(live), base = 40](int x) { return base + x; };
    EXPECT_EQ(live, 1);
    EXPECT_EQ(add(2), 42);

    Function copy = add;
    EXPECT_EQ(live, 2);
    EXPECT_EQ(copy(1), 41);

    Function moved = std::move(add);
    // The new capture adds one and the emptied source gives one back, leaving those of copy and
    // moved.
    EXPECT_EQ(live, 2);
    EXPECT_FALSE(add);  // NOLINT(bugprone-use-after-move): a moved-from function is empty
    EXPECT_EQ(moved(0), 40);

    copy = nullptr;
    EXPECT_EQ(live, 1);
    empty = moved;
    EXPECT_EQ(live, 2);
    // Assigning over a full function must destroy its old capture first, and the source ends
    // empty: 2 falls to 1.
    moved = std::move(empty);
    EXPECT_EQ(live, 1);
    EXPECT_EQ(moved(3), 43);

    const Function text = [label = std::string("a label longer than any small string")](int) {
      return static_cast<int>(label.size());
    };
    EXPECT_EQ(text(0), 36);
  }
  EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace rv
