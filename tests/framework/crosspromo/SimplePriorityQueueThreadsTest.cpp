#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "framework/crosspromo/SimplePriorityQueue.h"

namespace Halvora::CrossPromo {
namespace {

// Two producers enqueue the same items (so every item is in the queue twice, as duplicates are
// allowed) while two consumers take items out as they come and peek in between. When all is
// done every item has left exactly twice: nothing lost, nothing duplicated beyond what was put in.
TEST(SimplePriorityQueueThreadsTest, ProducersAndConsumersAtOnceLoseAndDuplicateNothing) {
  constexpr int kItems = 3000;
  SimplePriorityQueue<int, float> queue;
  std::atomic<int> producersLeft{2};
  std::vector<std::vector<int>> taken(2);
  std::vector<std::thread> threads;
  for (int producer = 0; producer < 2; ++producer) {
    threads.emplace_back([&, producer] {
      std::mt19937 random(static_cast<unsigned>(producer + 1));
      for (int item = 0; item < kItems; ++item)
        queue.Enqueue(item, static_cast<float>(random() % 10));
      producersLeft.fetch_sub(1);
    });
  }
  for (int consumer = 0; consumer < 2; ++consumer) {
    threads.emplace_back([&, consumer] {
      int item = 0;
      while (producersLeft.load() > 0 || queue.Count() > 0) {
        int first = 0;
        (void)queue.TryFirst(first);
        if (queue.TryDequeue(item)) taken[static_cast<std::size_t>(consumer)].push_back(item);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(queue.Count(), 0);
  EXPECT_TRUE(queue.IsValidQueue());
  std::map<int, int> times;
  for (const auto& part : taken) {
    for (int item : part) ++times[item];
  }
  ASSERT_EQ(times.size(), static_cast<std::size_t>(kItems));
  EXPECT_TRUE(
      std::all_of(times.begin(), times.end(), [](const auto& entry) { return entry.second == 2; }));
}

}  // namespace
}  // namespace Halvora::CrossPromo
