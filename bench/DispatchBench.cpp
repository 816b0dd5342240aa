// Main-thread dispatch: many producers feeding the world's queue that the main thread drains, and
// the cost of a drain with nothing queued (paid once per frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/utility/ThreadUtility.h"
#include "platform/engine/World.h"

using Halvora::Utility::ThreadUtility;

static void BM_ExecuteOnMainThread_8Producers(benchmark::State& state) {
  constexpr int kProducers = 8;
  constexpr int kPerProducer = 100000;
  rv::World world;
  ThreadUtility::SetMainThreadId();
  ThreadUtility::InvokeAwaitingCallbacks();
  bool allInOrder = true;
  for (auto _ : state) {
    std::vector<int> next(kProducers, 0);
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
      producers.emplace_back([&, p] {
        for (int i = 0; i < kPerProducer; ++i) {
          ThreadUtility::ExecuteOnMainThread([&next, &allInOrder, p, i] {
            // Runs on the main thread only, so no lock is needed.
            int& expected = next[static_cast<std::size_t>(p)];
            allInOrder = allInOrder && expected == i;
            ++expected;
          });
        }
        finished.fetch_add(1);
      });
    }
    while (finished.load() < kProducers) ThreadUtility::InvokeAwaitingCallbacks();
    for (std::thread& producer : producers) producer.join();
    ThreadUtility::InvokeAwaitingCallbacks();
    for (int count : next) allInOrder = allInOrder && count == kPerProducer;
  }
  if (!allInOrder) state.SkipWithError("a callback was lost, repeated or out of order");
  state.SetItemsProcessed(state.iterations() * kProducers * kPerProducer);
}
BENCHMARK(BM_ExecuteOnMainThread_8Producers)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_InvokeAwaitingCallbacks_Empty(benchmark::State& state) {
  rv::World world;
  ThreadUtility::SetMainThreadId();
  for (auto _ : state) ThreadUtility::InvokeAwaitingCallbacks();
}
BENCHMARK(BM_InvokeAwaitingCallbacks_Empty);
