#include "platform/engine/BlockPool.h"

#include <array>
#include <mutex>
#include <new>

namespace rv {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // blocks up to 4 KiB

struct FreeBlock {
  FreeBlock* next;
};

// One free list per size class; a block's first bytes link it while it is free.
class BlockPool {
 public:
  static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
  static std::size_t ClassSize(std::size_t c) { return (c + 1) * kGranule; }

  void* Take(std::size_t c) {
    if (FreeBlock* block = heads_[c]) {
      heads_[c] = block->next;
      return block;
    }
    return ::operator new(ClassSize(c));
  }

  void Give(void* memory, std::size_t c) noexcept {
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = heads_[c];
    heads_[c] = block;
  }

 private:
  std::array<FreeBlock*, kClasses> heads_{};
};

// Process-wide, behind a lock: blocks are taken and given a few times per frame at most.
struct SharedPool {
  std::mutex mutex;
  BlockPool pool;
};

SharedPool& Shared() {
  static SharedPool* shared = new SharedPool;  // never destroyed: blocks may come back at exit
  return *shared;
}

}  // namespace

void* AllocateRecycled(std::size_t size) {
  const std::size_t c = BlockPool::ClassOf(size == 0 ? 1 : size);
  if (c >= kClasses) return ::operator new(size);
  SharedPool& shared = Shared();
  std::lock_guard lock(shared.mutex);
  return shared.pool.Take(c);
}

void FreeRecycled(void* block, std::size_t size) noexcept {
  const std::size_t c = BlockPool::ClassOf(size == 0 ? 1 : size);
  if (c >= kClasses) {
    ::operator delete(block);  // unsized: clang builds without sized deallocation
    return;
  }
  SharedPool& shared = Shared();
  std::lock_guard lock(shared.mutex);
  shared.pool.Give(block, c);
}

}  // namespace rv
