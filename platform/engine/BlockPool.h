#pragma once

#include <cstddef>

namespace rv {

// Memory for small objects made and dropped over and over (routine frames, short-lived
// components). Blocks up to 4 KiB come from free lists by size class, so making one after one of
// its size has been dropped allocates nothing; larger ones go to the global heap. Free with the
// size that was asked for. Callable from any thread (one lock; no thread-local storage, which
// would take static TLS room that dlopen'ed drivers need). Freed blocks are kept for the process.
void* AllocateRecycled(std::size_t size);
void FreeRecycled(void* block, std::size_t size) noexcept;

}  // namespace rv
