// The cross-promotion priority queue against std::priority_queue and Boost.Heap's mutable,
// stable 4-ary heap, on 1,000,000 random float priorities: enqueue all then dequeue all, and the
// same with a priority update on a quarter of the nodes in between. Before timing anything the
// program checks that every contender dequeues the same sequence (stability included) and stops
// with an error when one does not.

#include <benchmark/benchmark.h>

#include <boost/heap/d_ary_heap.hpp>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "framework/crosspromo/GenericPriorityQueue.h"

namespace {

using Halvora::CrossPromo::GenericPriorityQueue;
using Halvora::CrossPromo::GenericPriorityQueueNode;

constexpr int kNodeCount = 1'000'000;

struct Node : GenericPriorityQueueNode<float> {
  int id = 0;
  std::uint64_t sequence = 0;  // the std::priority_queue contenders' insertion number
  std::uint32_t version = 0;   // lazy deletion: entries of older versions are stale
  // For contenders that keep the priority in the node without the intrusive queue.
  void StorePriority(float priority) { SetPriority(priority); }
};

struct Workload {
  std::vector<float> priorities;
  std::vector<int> updatedNodes;  // a quarter of the nodes, in random order
  std::vector<float> updatedPriorities;
};

// Fixed seeds; `ties` draws from {0, 1, 2} so that equal priorities are common.
Workload MakeWorkload(int count, bool ties, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> uniform(0.0F, 1.0F);
  std::uniform_int_distribution<int> small(0, 2);
  const auto draw = [&] { return ties ? static_cast<float>(small(random)) : uniform(random); };
  Workload workload;
  workload.priorities.resize(static_cast<std::size_t>(count));
  for (float& priority : workload.priorities) priority = draw();
  std::vector<int> order(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), random);
  order.resize(static_cast<std::size_t>(count / 4));
  workload.updatedNodes = order;
  for (std::size_t i = 0; i < order.size(); ++i) workload.updatedPriorities.push_back(draw());
  return workload;
}

std::vector<Node> MakeNodes(int count) {
  std::vector<Node> nodes(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) nodes[static_cast<std::size_t>(i)].id = i;
  return nodes;
}

// --- GenericPriorityQueue -------------------------------------------------------------------

struct GenericContender {
  explicit GenericContender(int count) : queue(count) {}
  void Push(Node* node, float priority) { queue.Enqueue(node, priority); }
  void Update(Node* node, float priority) { queue.UpdatePriority(node, priority); }
  bool Empty() const { return queue.Count() == 0; }
  Node* Pop() { return queue.Dequeue(); }
  GenericPriorityQueue<Node, float> queue;
};

// --- std::priority_queue over node pointers (the same indirection as the intrusive queue) ----

struct NodeLater {
  bool operator()(const Node* a, const Node* b) const {
    if (a->Priority() != b->Priority()) return b->Priority() < a->Priority();
    return b->sequence < a->sequence;
  }
};

struct StdNodeContender {
  explicit StdNodeContender(int count) {
    std::vector<Node*> storage;
    storage.reserve(static_cast<std::size_t>(count));
    queue =
        std::priority_queue<Node*, std::vector<Node*>, NodeLater>(NodeLater(), std::move(storage));
  }
  // The node's priority lives in the node; std::priority_queue cannot reach it otherwise.
  void Push(Node* node, float priority) {
    node->StorePriority(priority);
    node->sequence = next++;
    queue.push(node);
  }
  bool Empty() const { return queue.empty(); }
  Node* Pop() {
    Node* node = queue.top();
    queue.pop();
    return node;
  }
  std::priority_queue<Node*, std::vector<Node*>, NodeLater> queue;
  std::uint64_t next = 0;
};

// --- std::priority_queue over (priority, insertion number, node) entries held by value -------

struct Entry {
  float priority;
  std::uint64_t sequence;
  Node* node;
  std::uint32_t version;
};

struct EntryLater {
  bool operator()(const Entry& a, const Entry& b) const {
    if (a.priority != b.priority) return b.priority < a.priority;
    return b.sequence < a.sequence;
  }
};

// Updates push a new entry that keeps the node's insertion number; the old one goes stale and is
// skipped when it comes out (lazy deletion), since std::priority_queue cannot update in place.
struct StdEntryContender {
  explicit StdEntryContender(int count) {
    std::vector<Entry> storage;
    storage.reserve(static_cast<std::size_t>(count) + static_cast<std::size_t>(count) / 4);
    queue = std::priority_queue<Entry, std::vector<Entry>, EntryLater>(EntryLater(),
                                                                       std::move(storage));
  }
  void Push(Node* node, float priority) {
    node->sequence = next++;
    queue.push({priority, node->sequence, node, node->version});
  }
  void Update(Node* node, float priority) {
    queue.push({priority, node->sequence, node, ++node->version});
  }
  bool Empty() {
    DropStale();
    return queue.empty();
  }
  Node* Pop() {
    DropStale();
    Node* node = queue.top().node;
    queue.pop();
    return node;
  }
  void DropStale() {
    while (!queue.empty() && queue.top().version != queue.top().node->version) queue.pop();
  }
  std::priority_queue<Entry, std::vector<Entry>, EntryLater> queue;
  std::uint64_t next = 0;
};

// --- boost::heap::d_ary_heap, arity 4, mutable and stable --------------------------------------

struct BoostValue {
  float priority;
  Node* node;
};

// Boost's heaps put the greatest first; ordering by "later" makes the smallest priority leave
// first. stable<true> breaks ties by push order and keeps that order through updates.
struct BoostLater {
  bool operator()(const BoostValue& a, const BoostValue& b) const {
    return b.priority < a.priority;
  }
};

using BoostHeap =
    boost::heap::d_ary_heap<BoostValue, boost::heap::arity<4>, boost::heap::mutable_<true>,
                            boost::heap::stable<true>, boost::heap::compare<BoostLater>>;

struct BoostContender {
  explicit BoostContender(int count) : handles(static_cast<std::size_t>(count)) {
    heap.reserve(static_cast<std::size_t>(count));
  }
  void Push(Node* node, float priority) {
    handles[static_cast<std::size_t>(node->id)] = heap.push({priority, node});
  }
  void Update(Node* node, float priority) {
    heap.update(handles[static_cast<std::size_t>(node->id)], {priority, node});
  }
  bool Empty() const { return heap.empty(); }
  Node* Pop() {
    Node* node = heap.top().node;
    heap.pop();
    return node;
  }
  BoostHeap heap;
  std::vector<BoostHeap::handle_type> handles;
};

// --- the runs ---------------------------------------------------------------------------------

template <class Contender>
void EnqueueAll(Contender& contender, std::vector<Node>& nodes, const Workload& workload) {
  for (std::size_t i = 0; i < nodes.size(); ++i) contender.Push(&nodes[i], workload.priorities[i]);
}

template <class Contender>
void UpdateQuarter(Contender& contender, std::vector<Node>& nodes, const Workload& workload) {
  for (std::size_t i = 0; i < workload.updatedNodes.size(); ++i) {
    contender.Update(&nodes[static_cast<std::size_t>(workload.updatedNodes[i])],
                     workload.updatedPriorities[i]);
  }
}

template <class Contender>
std::vector<int> DequeueOrder(int count, const Workload& workload, bool update) {
  std::vector<Node> nodes = MakeNodes(count);
  Contender contender(count);
  EnqueueAll(contender, nodes, workload);
  if constexpr (requires { contender.Update(nullptr, 0.0F); }) {
    if (update) UpdateQuarter(contender, nodes, workload);
  }
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(count));
  while (!contender.Empty()) order.push_back(contender.Pop()->id);
  return order;
}

bool SameOrder(const char* name, const std::vector<int>& expected, const std::vector<int>& actual) {
  if (expected == actual) return true;
  std::fprintf(stderr, "%s dequeues a different sequence than GenericPriorityQueue\n", name);
  return false;
}

// Every contender must give the same sequence on the same input before any timing counts.
bool ContendersAgree() {
  bool agree = true;
  for (const bool ties : {false, true}) {
    const Workload workload = MakeWorkload(100'000, ties, ties ? 7U : 3U);
    const std::vector<int> plain = DequeueOrder<GenericContender>(100'000, workload, false);
    agree &= SameOrder("std::priority_queue<Node*>", plain,
                       DequeueOrder<StdNodeContender>(100'000, workload, false));
    agree &= SameOrder("std::priority_queue<Entry>", plain,
                       DequeueOrder<StdEntryContender>(100'000, workload, false));
    agree &= SameOrder("boost d_ary_heap", plain,
                       DequeueOrder<BoostContender>(100'000, workload, false));
    const std::vector<int> updated = DequeueOrder<GenericContender>(100'000, workload, true);
    agree &= SameOrder("std::priority_queue<Entry> with updates", updated,
                       DequeueOrder<StdEntryContender>(100'000, workload, true));
    agree &= SameOrder("boost d_ary_heap with updates", updated,
                       DequeueOrder<BoostContender>(100'000, workload, true));
  }
  return agree;
}

const Workload& BenchWorkload() {
  static const Workload workload = MakeWorkload(kNodeCount, false, 11U);
  return workload;
}

template <class Contender>
void BM_EnqueueDequeue(benchmark::State& state) {
  const Workload& workload = BenchWorkload();
  std::vector<Node> nodes = MakeNodes(kNodeCount);
  for (auto _ : state) {
    Contender contender(kNodeCount);
    EnqueueAll(contender, nodes, workload);
    while (!contender.Empty()) benchmark::DoNotOptimize(contender.Pop());
  }
  state.SetItemsProcessed(state.iterations() * kNodeCount);
}

template <class Contender>
void BM_EnqueueUpdateDequeue(benchmark::State& state) {
  const Workload& workload = BenchWorkload();
  std::vector<Node> nodes = MakeNodes(kNodeCount);
  for (auto _ : state) {
    Contender contender(kNodeCount);
    EnqueueAll(contender, nodes, workload);
    UpdateQuarter(contender, nodes, workload);
    while (!contender.Empty()) benchmark::DoNotOptimize(contender.Pop());
  }
  state.SetItemsProcessed(state.iterations() * kNodeCount);
}

BENCHMARK_TEMPLATE(BM_EnqueueDequeue, GenericContender)
    ->Name("EnqueueDequeue/GenericPriorityQueue")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_EnqueueDequeue, StdNodeContender)
    ->Name("EnqueueDequeue/std_priority_queue_NodePtr")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_EnqueueDequeue, StdEntryContender)
    ->Name("EnqueueDequeue/std_priority_queue_Entry")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_EnqueueDequeue, BoostContender)
    ->Name("EnqueueDequeue/boost_d_ary_heap_4")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_EnqueueUpdateDequeue, GenericContender)
    ->Name("Update/GenericPriorityQueue")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_EnqueueUpdateDequeue, StdEntryContender)
    ->Name("Update/std_priority_queue_Entry_lazy")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_EnqueueUpdateDequeue, BoostContender)
    ->Name("Update/boost_d_ary_heap_4")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!ContendersAgree()) return 1;
  std::printf("All contenders dequeue the same sequences.\n");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
