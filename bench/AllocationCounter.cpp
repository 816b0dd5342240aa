/*
 * Replaces the global operator new and delete with counting versions over malloc and free, and can
 * record call stacks too. While a live AllocationTraceScope holds g_traceScopes above zero,
 * operator new calls Record, which fills the next slot of a fixed table. The destructor of
 * g_report groups equal stacks and prints them at exit.
 */
#include "bench/AllocationCounter.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<std::size_t> g_allocations{0};

constexpr int kTraceDepth = 20;
constexpr std::size_t kTraceCapacity = 1 << 16;

struct Stack {
  int depth = 0;
  void* frames[kTraceDepth];
};

// Fixed storage: recording must not allocate.
Stack g_stacks[kTraceCapacity];
// Counts the slots handed out, so it can pass kTraceCapacity; readers of the table must clamp it.
std::atomic<std::size_t> g_recorded{0};
std::atomic<int> g_traceScopes{0};
// Stops recursion: if backtrace allocates through operator new, the nested Record returns at once.
thread_local bool t_recording = false;

bool TraceWanted() {
  static const bool wanted = std::getenv("RV_BENCH_ALLOC_TRACE") != nullptr;
  return wanted;
}

// Must stay a frame of its own, because the report drops the first two frames of each stack.
[[gnu::noinline]] void Record() {
  if (t_recording) return;
  // The atomic increment gives each thread its own slot; once the table is full, allocations are
  // counted but their stacks are dropped.
  const std::size_t slot = g_recorded.fetch_add(1, std::memory_order_relaxed);
  if (slot >= kTraceCapacity) return;
  t_recording = true;
  g_stacks[slot].depth = backtrace(g_stacks[slot].frames, kTraceDepth);
  t_recording = false;
}

// Turns "bench(_Z3foov+0x12) [0x1]" into "foo()". A symbol without a name in the brackets is
// returned whole.
std::string Demangled(const char* symbol) {
  // "binary(mangled+0x12) [0x...]"
  const char* open = std::strchr(symbol, '(');
  const char* plus = open ? std::strchr(open, '+') : nullptr;
  if (!open || !plus || plus == open + 1) return symbol;
  const std::string mangled(open + 1, plus);
  int status = 0;
  char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : mangled;
  std::free(name);
  return out;
}

struct TraceReport {
  ~TraceReport() {
    const std::size_t recorded = std::min(g_recorded.load(), kTraceCapacity);
    if (recorded == 0) return;
    std::map<std::vector<void*>, std::size_t> counts;
    for (std::size_t i = 0; i < recorded; ++i) {
      const Stack& s = g_stacks[i];
      // Frame 0 is Record, 1 operator new: leave them out.
      counts[std::vector<void*>(s.frames + std::min(2, s.depth), s.frames + s.depth)]++;
    }
    // Points at the map's keys instead of copying them, so `counts` must not change from here on.
    std::vector<std::pair<std::size_t, const std::vector<void*>*>> order;
    for (const auto& [stack, n] : counts) order.emplace_back(n, &stack);
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "allocation trace: %zu allocations, %zu stacks\n", g_recorded.load(),
                 order.size());
    for (const auto& [n, stack] : order) {
      std::fprintf(stderr, "--- %zu x\n", n);
      char** symbols = backtrace_symbols(stack->data(), static_cast<int>(stack->size()));
      for (std::size_t i = 0; i < stack->size(); ++i)
        std::fprintf(stderr, "    %s\n", symbols ? Demangled(symbols[i]).c_str() : "?");
      std::free(symbols);
    }
  }
};
TraceReport g_report;

}  // namespace

namespace bench {
std::size_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

AllocationTraceScope::AllocationTraceScope() {
  // Without the variable live_ stays false, and the destructor and Discard do nothing.
  if (!TraceWanted()) return;
  void* warm[1];
  backtrace(warm, 1);  // the first call loads the unwinder, which allocates
  mark_ = g_recorded.load(std::memory_order_relaxed);
  live_ = true;
  g_traceScopes.fetch_add(1, std::memory_order_relaxed);
}
AllocationTraceScope::~AllocationTraceScope() {
  if (live_) g_traceScopes.fetch_sub(1, std::memory_order_relaxed);
}
void AllocationTraceScope::Discard() {
  if (!live_) return;
  g_traceScopes.fetch_sub(1, std::memory_order_relaxed);
  // Keeps the destructor from lowering the scope count a second time.
  live_ = false;
  g_recorded.store(mark_, std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_traceScopes.load(std::memory_order_relaxed) > 0) Record();
  // malloc(0) may return null, which would look like a failure, so one byte is asked for.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
