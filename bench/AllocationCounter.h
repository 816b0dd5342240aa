#pragma once

#include <atomic>
#include <cstddef>

namespace bench {

// Number of heap allocations made by the program so far (operator new is replaced in
// AllocationCounter.cpp, which every benchmark program that uses this links).
std::size_t AllocationCount();

}  // namespace bench
