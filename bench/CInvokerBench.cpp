// One delayed-call pass over 10,000 scheduled items: items still waiting (the common frame) and
// items all due (run and removed). Heap allocations per pass are reported as "allocs/pass".

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "framework/utility/CInvoker.h"
#include "platform/engine/World.h"

namespace {

constexpr int kItems = 10'000;

using Halvora::Utility::CInvoker;

// A world whose scheduler has started (one frame run).
CInvoker& StartedInvoker(rv::World& world) {
  CInvoker& invoker = CInvoker::Instance();
  world.Tick(0.02);
  return invoker;
}

void BM_PassOverWaitingItems(benchmark::State& state) {
  rv::World world;
  CInvoker& invoker = StartedInvoker(world);
  long calls = 0;
  for (int i = 0; i < kItems; ++i) CInvoker::InvokeDelayed([&calls] { ++calls; }, 1.0e6f);
  invoker.Update();  // moves them into the scheduled list

  const long before = static_cast<long>(bench::AllocationCount());
  for (auto _ : state) invoker.Update();
  state.counters["allocs/pass"] =
      benchmark::Counter(static_cast<double>(static_cast<long>(bench::AllocationCount()) - before),
                         benchmark::Counter::kAvgIterations);
  if (calls != 0 || invoker.scheduledCount() != kItems) state.SkipWithError("items ran early");
}
BENCHMARK(BM_PassOverWaitingItems)->Unit(benchmark::kMicrosecond);

void BM_PassRunningDueItems(benchmark::State& state) {
  rv::World world;
  CInvoker& invoker = StartedInvoker(world);
  long calls = 0;
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kItems; ++i) CInvoker::InvokeDelayed([&calls] { ++calls; }, 0.0f);
    const long before = static_cast<long>(bench::AllocationCount());
    state.ResumeTiming();
    invoker.Update();
    allocations += static_cast<long>(bench::AllocationCount()) - before;
  }
  state.counters["allocs/pass"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  if (calls != static_cast<long>(state.iterations()) * kItems) state.SkipWithError("items lost");
}
BENCHMARK(BM_PassRunningDueItems)->Unit(benchmark::kMicrosecond);

}  // namespace
