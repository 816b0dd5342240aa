/*
 * Work for the main thread waits in two lists per dispatcher: due work, which the next drain runs,
 * and next-frame work, which BeginFrame moves behind it. The lists live in a shared Queue, so
 * posters can hold it weakly and outlive the dispatcher. One process-wide mutex guards every queue
 * and the route to the current one, while two atomic flags let BeginFrame and Drain return without
 * it when they have nothing to do.
 */
#include "platform/engine/MainThreadDispatcher.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/CurrentException.h"
#include "platform/engine/World.h"

namespace rv {

struct MainThreadDispatcher::Queue {
  std::vector<Work> due;        // under Lock()
  std::vector<Work> nextFrame;  // under Lock()
  // The dispatcher's flag while it lives; under Lock().
  std::atomic<bool>* hasDue = nullptr;
  MainThreadDispatcher* owner = nullptr;  // while it lives; under Lock()
  // Written under Lock() but read without it, so a frame with nothing to move takes no lock.
  std::atomic<bool> hasNextFrame{false};
};

namespace {

using Queue = MainThreadDispatcher::Queue;

std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

// The current world's queue, under Lock().
std::shared_ptr<Queue>& CurrentRoute() {
  static std::shared_ptr<Queue> route;
  return route;
}

// Callers hold Lock().
void PushDue(Queue& queue, MainThreadDispatcher::Work work) {
  queue.due.push_back(std::move(work));
  // The flag pointer is null once the dispatcher has gone; work pushed then is never run and dies
  // with the queue.
  if (queue.hasDue != nullptr) queue.hasDue->store(true, std::memory_order_release);
}

void PushNextFrame(Queue& queue, MainThreadDispatcher::Work work) {
  queue.nextFrame.push_back(std::move(work));
  queue.hasNextFrame.store(true, std::memory_order_release);
}

}  // namespace

MainThreadDispatcher::MainThreadDispatcher(Route route) : queue_(std::make_shared<Queue>()) {
  std::lock_guard lock(Lock());
  queue_->hasDue = &hasDue_;
  queue_->owner = this;
  if (route == Route::Leave) return;
  replacedRoute_ = CurrentRoute();
  CurrentRoute() = queue_;
  current_ = this;
}

MainThreadDispatcher::~MainThreadDispatcher() {
  std::lock_guard lock(Lock());
  queue_->hasDue = nullptr;  // a poster that still holds the queue no longer reaches this
  queue_->owner = nullptr;
  if (CurrentRoute() == queue_) {
    // queue_ still owns the old queue here, so replacing the route destroys no queued callbacks
    // while the lock is held.
    CurrentRoute() = replacedRoute_.lock();
    current_ = CurrentRoute() ? CurrentRoute()->owner : nullptr;
  }
}

MainThreadDispatcher& MainThreadDispatcher::Of(World& world) { return world.dispatcher(); }

void MainThreadDispatcher::Post(Work work) {
  if (!work) return;
  std::lock_guard lock(Lock());
  PushDue(*queue_, std::move(work));
}

void MainThreadDispatcher::PostNextFrame(Work work) {
  if (!work) return;
  std::lock_guard lock(Lock());
  PushNextFrame(*queue_, std::move(work));
}

bool MainThreadDispatcher::PostToCurrentWorld(Work work) {
  if (!work) return false;
  std::lock_guard lock(Lock());
  const std::shared_ptr<Queue>& route = CurrentRoute();
  if (!route) return false;
  PushDue(*route, std::move(work));
  return true;
}

MainThreadDispatcher::Poster MainThreadDispatcher::poster() const {
  return [weak = std::weak_ptr<Queue>(queue_)](Work work) {
    if (!work) return;
    // Declared before the lock guard so it is released after it: if this is the last owner, the
    // callbacks are destroyed with the mutex free.
    const std::shared_ptr<Queue> queue = weak.lock();
    if (!queue) return;
    std::lock_guard lock(Lock());
    PushDue(*queue, std::move(work));
  };
}

MainThreadDispatcher::Poster MainThreadDispatcher::nextFramePoster() const {
  return [weak = std::weak_ptr<Queue>(queue_)](Work work) {
    if (!work) return;
    const std::shared_ptr<Queue> queue = weak.lock();
    if (!queue) return;
    std::lock_guard lock(Lock());
    PushNextFrame(*queue, std::move(work));
  };
}

void MainThreadDispatcher::BeginFrame(World& world) {
  (void)world;
  if (!queue_->hasNextFrame.load(std::memory_order_acquire)) return;
  std::lock_guard lock(Lock());
  std::vector<Work>& due = queue_->due;
  // An empty due list can simply trade buffers. Otherwise next-frame work goes behind what is
  // already due: due A with next-frame B and C becomes A, B, C.
  if (due.empty()) {
    due.swap(queue_->nextFrame);
  } else {
    for (Work& work : queue_->nextFrame) due.push_back(std::move(work));
    queue_->nextFrame.clear();
  }
  queue_->hasNextFrame.store(false, std::memory_order_relaxed);
  hasDue_.store(!due.empty(), std::memory_order_relaxed);
}

void MainThreadDispatcher::AfterUpdate(World& world) {
  (void)world;
  Drain();
}

std::size_t MainThreadDispatcher::DrainDue() {
  hasDrained_ = true;
  std::vector<Work> batch;
  {
    std::lock_guard lock(Lock());
    // Taking the whole list fixes this batch. Callbacks then run without the lock, which is not
    // recursive, so they can post; what they post waits for the next drain.
    batch.swap(queue_->due);
    hasDue_.store(false, std::memory_order_relaxed);
  }
  for (Work& work : batch) {
    try {
      work();
    } catch (...) {
      Console::Error("A callback queued for the main thread failed: " + DescribeCurrentException());
    }
  }
  // Work that threw is counted too.
  return batch.size();
}

std::size_t MainThreadDispatcher::pending() const {
  std::lock_guard lock(Lock());
  return queue_->due.size() + queue_->nextFrame.size();
}

}  // namespace rv
