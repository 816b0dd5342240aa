#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/net/MainThreadPoster.h"

namespace Halvora::Assets {

// Work handed to the main thread, run when the main thread drains the queue (once per frame).
// Posting never runs the work inside the call, also on the main thread. Any thread posts.
class MainThreadQueue {
 public:
  void Post(std::function<void()> work);
  // A poster for this queue; it holds the queue only weakly, so work posted after the queue is
  // gone is dropped.
  static rv::MainThreadPoster PosterFor(const std::shared_ptr<MainThreadQueue>& queue);
  // Runs the work queued before the call, in order; work queued meanwhile waits for the next
  // drain. Work that throws is logged and the rest still runs. Main thread. The number run.
  std::size_t Drain();
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queued_;  // under mutex_
};

}  // namespace Halvora::Assets
