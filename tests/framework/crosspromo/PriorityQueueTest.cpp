#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/crosspromo/GenericPriorityQueue.h"
#include "framework/crosspromo/SimplePriorityQueue.h"

namespace Halvora::CrossPromo {
namespace {

struct Node : GenericPriorityQueueNode<int> {
  explicit Node(std::string nodeName = {}) : name(std::move(nodeName)) {}
  std::string name;
};

using NodeQueue = GenericPriorityQueue<Node, int>;

std::string DrainNames(NodeQueue& queue) {
  std::string names;
  while (queue.Count() > 0) {
    names += queue.Dequeue()->name;
  }
  return names;
}

TEST(GenericPriorityQueueTest, EqualPrioritiesLeaveInInsertionOrder) {
  struct Case {
    std::vector<int> priorities;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{5, 5, 1}, "CAB"},
      {{2, 2, 2, 2, 2}, "ABCDE"},
      {{3, 1, 3, 1, 2, 1}, "BDFEAC"},
  };
  for (const Case& testCase : cases) {
    std::vector<Node> nodes;
    for (std::size_t i = 0; i < testCase.priorities.size(); ++i) {
      nodes.emplace_back(std::string(1, static_cast<char>('A' + i)));
    }
    NodeQueue queue(static_cast<int>(nodes.size()));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      queue.Enqueue(&nodes[i], testCase.priorities[i]);
    }
    EXPECT_TRUE(queue.IsValidQueue());
    EXPECT_EQ(DrainNames(queue), testCase.expected);
  }
}

TEST(GenericPriorityQueueTest, EnumeratesInHeapOrderNotPriorityOrder) {
  std::array<Node, 3> nodes;
  NodeQueue queue(3);
  for (int i = 0; i < 3; ++i) {
    queue.Enqueue(&nodes[static_cast<std::size_t>(i)], 3 - i);
  }
  std::vector<int> priorities;
  for (const Node* node : queue) {
    priorities.push_back(node->Priority());
  }
  EXPECT_EQ(priorities, (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(queue.First()->Priority(), 1);
}

TEST(GenericPriorityQueueTest, PriorityUpdateKeepsTheFirstInsertionNumber) {
  Node a("A"), b("B"), c("C");
  NodeQueue queue(3);
  queue.Enqueue(&a, 9);
  queue.Enqueue(&b, 4);
  queue.Enqueue(&c, 4);
  // A was enqueued first, so after moving to B's priority it ranks ahead of B and C.
  queue.UpdatePriority(&a, 4);
  EXPECT_EQ(a.InsertionIndex(), 0);
  // C moving away and back does not make it newer than B either.
  queue.UpdatePriority(&c, 1);
  queue.UpdatePriority(&c, 4);
  EXPECT_TRUE(queue.IsValidQueue());
  EXPECT_EQ(DrainNames(queue), "ABC");
}

TEST(GenericPriorityQueueTest, RemoveFromTheMiddleKeepsOrderAndLeavesAStaleIndex) {
  std::vector<Node> nodes;
  for (char name : std::string("ABCDEFG")) {
    nodes.emplace_back(std::string(1, name));
  }
  NodeQueue queue(7);
  const std::array<int, 7> priorities = {1, 5, 2, 6, 7, 3, 4};
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    queue.Enqueue(&nodes[i], priorities[i]);
  }
  Node& removed = nodes[3];
  const int indexBefore = removed.QueueIndex();
  queue.Remove(&removed);
  EXPECT_FALSE(queue.Contains(&removed));
  EXPECT_EQ(removed.QueueIndex(), indexBefore);
  EXPECT_TRUE(queue.IsValidQueue());
  EXPECT_EQ(DrainNames(queue), "ACFGBE");
  queue.ResetNode(&removed);
  EXPECT_EQ(removed.QueueIndex(), 0);
}

TEST(GenericPriorityQueueTest, ClearKeepsCountingInsertions) {
  std::array<Node, 4> nodes;
  NodeQueue queue(4);
  for (int i = 0; i < 3; ++i) {
    queue.Enqueue(&nodes[static_cast<std::size_t>(i)], 1);
  }
  queue.Clear();
  EXPECT_EQ(queue.Count(), 0);
  EXPECT_EQ(queue.First(), nullptr);
  queue.Enqueue(&nodes[3], 1);
  EXPECT_EQ(nodes[3].InsertionIndex(), 3);
}

TEST(GenericPriorityQueueTest, ContainsIsSafeForStaleAndForeignNodes) {
  std::array<Node, 5> nodes;
  NodeQueue large(5);
  for (Node& node : nodes) {
    large.Enqueue(&node, 1);
  }
  NodeQueue small(2);
  EXPECT_FALSE(small.Contains(&nodes[4]));  // index 5 lies beyond small's slots
  Node fresh;
  EXPECT_FALSE(large.Contains(&fresh));

  // Drain, then shrink: the dequeued nodes keep indices above the new capacity.
  while (large.Count() > 0) {
    large.Dequeue();
  }
  large.Resize(1);
  EXPECT_EQ(large.MaxSize(), 1);
  for (const Node& node : nodes) {
    EXPECT_FALSE(large.Contains(&node));
  }
}

TEST(GenericPriorityQueueTest, ZeroCapacityHasNoFirstAndNegativeCapacityIsRejected) {
  NodeQueue empty(0);
  EXPECT_EQ(empty.First(), nullptr);
  EXPECT_EQ(empty.begin(), empty.end());
  EXPECT_THROW(NodeQueue(-1), std::invalid_argument);
  EXPECT_THROW(empty.Resize(-3), std::invalid_argument);
  EXPECT_EQ(empty.MaxSize(), 0);
}

TEST(GenericPriorityQueueTest, ComparisonFunctionDecidesTheOrder) {
  GenericPriorityQueue<Node, int, PriorityComparison<int>> highestFirst(
      3, [](const int& a, const int& b) { return b - a; });
  Node a("A"), b("B"), c("C");
  highestFirst.Enqueue(&a, 1);
  highestFirst.Enqueue(&b, 7);
  highestFirst.Enqueue(&c, 7);
  std::string names;
  while (highestFirst.Count() > 0) {
    names += highestFirst.Dequeue()->name;
  }
  EXPECT_EQ(names, "BCA");
}

// Items are pointers into a pool so that null items are exercised too.
using ItemQueue = SimplePriorityQueue<const std::string*, int>;

struct Entry {
  int priority;
  long seq;
  const std::string* item;
};

// A reference model: a flat list searched linearly under the same rules.
class ReferenceQueue {
 public:
  void Enqueue(const std::string* item, int priority) {
    entries_.push_back({priority, nextSeq_++, item});
  }

  std::optional<const std::string*> Dequeue() {
    if (entries_.empty()) {
      return std::nullopt;
    }
    auto best =
        std::min_element(entries_.begin(), entries_.end(), [](const Entry& l, const Entry& r) {
          return l.priority != r.priority ? l.priority < r.priority : l.seq < r.seq;
        });
    const std::string* item = best->item;
    entries_.erase(best);
    return item;
  }

  // The earliest-enqueued entry of the item still present, whatever its priority.
  Entry* Find(const std::string* item) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [item](const Entry& e) { return e.item == item; });
    return found == entries_.end() ? nullptr : &*found;
  }

  bool Remove(const std::string* item) {
    Entry* entry = Find(item);
    if (entry == nullptr) {
      return false;
    }
    entries_.erase(entries_.begin() + (entry - entries_.data()));
    return true;
  }

  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  std::vector<Entry> entries_;
  long nextSeq_ = 0;
};

TEST(SimplePriorityQueueTest, MatchesAReferenceModelOverRandomOperations) {
  const std::vector<std::string> pool = {"a", "b", "c", "d", "e", "f", "g", "h"};
  std::mt19937 random(1234);
  ItemQueue queue;
  ReferenceQueue model;
  auto pickItem = [&]() -> const std::string* {
    const int roll = static_cast<int>(random() % 10);
    return roll == 0 ? nullptr : &pool[random() % pool.size()];
  };
  for (int step = 0; step < 5000; ++step) {
    const std::string* item = pickItem();
    const int priority = static_cast<int>(random() % 3);
    switch (random() % 5) {
      case 0:
      case 1:
        queue.Enqueue(item, priority);
        model.Enqueue(item, priority);
        break;
      case 2: {
        const std::string* dequeued = &pool[0];
        const bool got = queue.TryDequeue(dequeued);
        const auto expected = model.Dequeue();
        ASSERT_EQ(got, expected.has_value()) << "step " << step;
        ASSERT_EQ(dequeued, expected.value_or(nullptr)) << "step " << step;
        break;
      }
      case 3:
        ASSERT_EQ(queue.TryRemove(item), model.Remove(item)) << "step " << step;
        break;
      default: {
        Entry* entry = model.Find(item);
        ASSERT_EQ(queue.TryUpdatePriority(item, priority), entry != nullptr) << "step " << step;
        if (entry != nullptr) {
          entry->priority = priority;
          int stored = -1;
          ASSERT_TRUE(queue.TryGetPriority(item, stored));
          ASSERT_EQ(stored, priority);
        }
      }
    }
    ASSERT_EQ(queue.Count(), model.Count()) << "step " << step;
    ASSERT_EQ(queue.Contains(item), model.Find(item) != nullptr) << "step " << step;
    ASSERT_TRUE(queue.IsValidQueue()) << "step " << step;
  }
}

TEST(SimplePriorityQueueTest, DuplicateItemsAreTrackedEarliestFirst) {
  SimplePriorityQueue<std::string, float> queue;
  queue.Enqueue("x", 3.0F);
  queue.Enqueue("x", 1.0F);
  EXPECT_EQ(queue.Count(), 2);
  EXPECT_TRUE(queue.Contains("x"));
  EXPECT_FALSE(queue.EnqueueWithoutDuplicates("x", 0.0F));
  EXPECT_EQ(queue.Count(), 2);

  queue.Remove("x");  // the node with 3, enqueued first
  EXPECT_EQ(queue.GetPriority("x"), 1.0F);
  queue.Remove("x");
  EXPECT_EQ(queue.Count(), 0);
  EXPECT_FALSE(queue.Contains("x"));
  EXPECT_TRUE(queue.EnqueueWithoutDuplicates("x", 2.0F));
  EXPECT_TRUE(queue.IsValidQueue());
}

TEST(SimplePriorityQueueTest, NullItemsAreTrackedApartFromTheDictionary) {
  const std::string present = "p";
  ItemQueue queue;
  EXPECT_TRUE(queue.EnqueueWithoutDuplicates(nullptr, 4));
  // A null item enqueued without duplicates is tracked like any other.
  EXPECT_TRUE(queue.Contains(nullptr));
  EXPECT_FALSE(queue.EnqueueWithoutDuplicates(nullptr, 1));
  queue.Enqueue(nullptr, 2);
  queue.Enqueue(&present, 3);
  EXPECT_TRUE(queue.IsValidQueue());
  queue.Remove(nullptr);  // the first null node, with 4
  EXPECT_EQ(queue.GetPriority(nullptr), 2);
  EXPECT_EQ(queue.Dequeue(), nullptr);
  EXPECT_FALSE(queue.Contains(nullptr));
  EXPECT_EQ(queue.Dequeue(), &present);
}

TEST(SimplePriorityQueueTest, MisuseRaisesTheDocumentedMessages) {
  const std::string missing = "ghost";
  ItemQueue queue;
  auto messageOf = [](auto&& operation) {
    try {
      operation();
    } catch (const InvalidOperationError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(messageOf([&] { queue.First(); }), "Cannot call .First on an empty queue");
  EXPECT_EQ(messageOf([&] { queue.Dequeue(); }), "Cannot call Dequeue() on an empty queue");
  EXPECT_EQ(messageOf([&] { queue.Remove(&missing); }),
            "Cannot call Remove() on a node which is not enqueued: ghost");
  EXPECT_EQ(messageOf([&] { queue.UpdatePriority(&missing, 1); }),
            "Cannot call UpdatePriority() on a node which is not enqueued: ghost");
  EXPECT_EQ(messageOf([&] { queue.GetPriority(&missing); }),
            "Cannot call GetPriority() on a node which is not enqueued: ghost");
  EXPECT_EQ(messageOf([&] { queue.Remove(nullptr); }),
            "Cannot call Remove() on a node which is not enqueued: ");

  SimplePriorityQueue<int, float> numbers;
  EXPECT_EQ(messageOf([&] { numbers.Remove(42); }),
            "Cannot call Remove() on a node which is not enqueued: 42");

  const std::string* item = &missing;
  EXPECT_FALSE(queue.TryDequeue(item));
  EXPECT_EQ(item, nullptr);
  float priority = 7.0F;
  EXPECT_FALSE(numbers.TryGetPriority(1, priority));
  EXPECT_EQ(priority, 0.0F);
}

TEST(SimplePriorityQueueTest, GrowsWhenFullAndKeepsOrder) {
  SimplePriorityQueue<int, float> queue;
  EXPECT_EQ(queue.MaxSize(), 10);
  for (int i = 0; i < 10; ++i) {
    queue.Enqueue(i, static_cast<float>(10 - i));
  }
  EXPECT_EQ(queue.MaxSize(), 10);
  queue.Enqueue(10, 0.5F);
  EXPECT_EQ(queue.MaxSize(), 21);
  for (int i = 11; i < 22; ++i) {
    queue.Enqueue(i, 0.5F);
  }
  EXPECT_EQ(queue.MaxSize(), 43);
  queue.Clear();
  EXPECT_EQ(queue.MaxSize(), 43);
}

TEST(SimplePriorityQueueTest, SnapshotIsInHeapOrderAndUnaffectedByLaterChanges) {
  SimplePriorityQueue<int, float> queue;
  queue.Enqueue(30, 3.0F);
  queue.Enqueue(20, 2.0F);
  queue.Enqueue(10, 1.0F);
  const std::vector<int> snapshot = queue.Snapshot();
  queue.Clear();
  EXPECT_EQ(snapshot, (std::vector<int>{10, 30, 20}));
}

TEST(SimplePriorityQueueTest, ComparerMayCallBackIntoTheQueue) {
  FunctionOrderedPriorityQueue<int>* self = nullptr;
  int countsSeen = 0;
  FunctionOrderedPriorityQueue<int> queue([&](const float& a, const float& b) {
    countsSeen += self->Count() >= 0 ? 1 : 0;
    return a < b ? -1 : (b < a ? 1 : 0);
  });
  self = &queue;
  auto done = std::async(std::launch::async, [&] {
    queue.Enqueue(1, 2.0F);
    queue.Enqueue(2, 1.0F);
    return queue.Dequeue();
  });
  ASSERT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(done.get(), 2);
  EXPECT_GT(countsSeen, 0);
}

TEST(SimplePriorityQueueTest, AFailedOperationReleasesTheLock) {
  SimplePriorityQueue<int, float> queue;
  EXPECT_THROW(queue.Dequeue(), InvalidOperationError);
  auto other = std::async(std::launch::async, [&] { queue.Enqueue(5, 1.0F); });
  ASSERT_EQ(other.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(queue.First(), 5);
}

TEST(SimplePriorityQueueTest, ConcurrentUseLosesAndDuplicatesNothing) {
  constexpr int threadCount = 4;
  constexpr int itemsPerThread = 2000;
  SimplePriorityQueue<int, float> queue;
  std::vector<std::vector<int>> dequeuedBy(threadCount);
  std::vector<std::thread> threads;
  for (int t = 0; t < threadCount; ++t) {
    threads.emplace_back([&, t] {
      std::mt19937 random(static_cast<unsigned>(t));
      for (int i = 0; i < itemsPerThread; ++i) {
        const int item = t * itemsPerThread + i;
        queue.Enqueue(item, static_cast<float>(random() % 100));
        // Another thread may already have taken the item.
        if (i % 3 == 0) {
          queue.TryUpdatePriority(item, static_cast<float>(random() % 100));
        }
        if (i % 7 == 0 && queue.TryRemove(item)) {
          dequeuedBy[static_cast<std::size_t>(t)].push_back(item);
        }
        int dequeued = 0;
        if (i % 2 == 0 && queue.TryDequeue(dequeued)) {
          dequeuedBy[static_cast<std::size_t>(t)].push_back(dequeued);
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  std::vector<int> all;
  for (const auto& part : dequeuedBy) {
    all.insert(all.end(), part.begin(), part.end());
  }
  EXPECT_TRUE(queue.IsValidQueue());
  int item = 0;
  while (queue.TryDequeue(item)) {
    all.push_back(item);
  }
  std::sort(all.begin(), all.end());
  std::vector<int> expected(threadCount * itemsPerThread);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    expected[i] = static_cast<int>(i);
  }
  EXPECT_EQ(all, expected);
}

}  // namespace
}  // namespace Halvora::CrossPromo
