/*
 * Work is collected under the mutex and run outside it: Post appends, and Drain takes the whole
 * list in one swap and runs it in order.
 */
#include "framework/assets/MainThreadQueue.h"

#include <exception>
#include <memory>

#include "framework/logging/Log.h"

namespace Halvora::Assets {

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  queued_.push_back(std::move(work));
}

rv::MainThreadPoster MainThreadQueue::PosterFor(const std::shared_ptr<MainThreadQueue>& queue) {
  return [weak = std::weak_ptr<MainThreadQueue>(queue)](std::function<void()> work) {
    // The locked pointer keeps the queue alive until Post returns, even if its last owner lets go
    // meanwhile.
    if (const auto alive = weak.lock()) alive->Post(std::move(work));
  };
}

std::size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping lets the mutex go before work runs, so work may call Post without deadlock.
    batch.swap(queued_);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& error) {
      HLOG_ERROR_FORMAT("A download callback failed: {0}", error.what());
    } catch (...) {
      HLOG_ERROR("A download callback failed.");
    }
  }
  return batch.size();
}

std::size_t MainThreadQueue::size() const {
  std::lock_guard lock(mutex_);
  return queued_.size();
}

}  // namespace Halvora::Assets
