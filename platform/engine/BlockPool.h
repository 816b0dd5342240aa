#pragma once

#include <cstddef>

namespace rv {

// Memory for small objects made and dropped over and over (routine frames, short-lived
// components). Blocks up to 4 KiB come from per-thread free lists by size class, so making one
// after one of its size has been dropped allocates nothing; larger ones go to the global heap.
// Free with the size that was asked for. A block may be freed on another thread than the one
// that took it (it joins that thread's lists); the lists are freed when their thread ends.
void* AllocateRecycled(std::size_t size);
void FreeRecycled(void* block, std::size_t size) noexcept;

}  // namespace rv
