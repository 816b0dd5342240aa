#pragma once

#include <atomic>
#include <cstddef>

namespace bench {

// Number of heap allocations made by the program so far (operator new is replaced in
// AllocationCounter.cpp, which every benchmark program that uses this links).
std::size_t AllocationCount();

// While one of these lives and RV_BENCH_ALLOC_TRACE is set in the environment, every allocation's
// call stack is recorded; at exit the program prints the stacks, most frequent first, to stderr.
// (Link the program with ENABLE_EXPORTS so that the stacks name the program's own functions.)
class AllocationTraceScope {
 public:
  AllocationTraceScope();
  ~AllocationTraceScope();
  AllocationTraceScope(const AllocationTraceScope&) = delete;
  AllocationTraceScope& operator=(const AllocationTraceScope&) = delete;

  // Ends the recording and forgets what this scope recorded (for a frame that is not counted).
  void Discard();

 private:
  std::size_t mark_ = 0;
  bool live_ = false;
};

}  // namespace bench
