#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThreadDispatcher.h"

namespace Halvora::Utility {

// Thrown by an asynchronous method's future to say that its task was cancelled.
struct TaskCancelled : std::exception {
  const char* what() const noexcept override { return "Async task cancelled."; }
};

// A background thread started by ThreadUtility. The thread itself is owned by ThreadUtility,
// which joins it at JoinBackgroundThreads (framework shut-down) or at exit; the handle only
// observes it and may be dropped at any time.
class BackgroundThread {
 public:
  explicit BackgroundThread(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  // Blocks until the thread body, including its completion callback, has ended.
  void WaitUntilFinished() const { finished_.wait(false, std::memory_order_acquire); }

 private:
  friend class ThreadUtility;
  void MarkFinished() {
    finished_.store(true, std::memory_order_release);
    finished_.notify_all();
  }

  std::string name_;
  std::atomic<bool> finished_{false};
};

// The framework's bridge to the main thread: any thread hands it a callback, which runs at once on
// the main thread and otherwise waits in the main-thread queue of the current world
// (rv::MainThreadDispatcher), which the world drains once per frame after every Update. Also
// starts named background threads that log their start and outcome.
class ThreadUtility {
 public:
  // Records the calling thread as the main thread and creates the logger there. Call once at
  // start-up, on the main thread, before anything else here.
  static void SetMainThreadId();
  static bool IsMainThread();

  // On the main thread: runs `callback` now. On any other thread: queues it for the next drain
  // of the current world's queue; with no world alive it is dropped with a warning. Any thread.
  static void ExecuteOnMainThread(std::function<void()> callback);
  // Drains the current world's queue now (the world also does once per frame): runs the callbacks
  // queued before the call in the order queued; callbacks queued meanwhile wait for the next
  // drain. A callback that throws is logged and the others still run. Main thread only; cheap
  // when nothing is queued.
  static void InvokeAwaitingCallbacks() {
    if (rv::MainThreadDispatcher* dispatcher = rv::MainThreadDispatcher::Current()) {
      dispatcher->Drain();
    }
  }
  // Whether the current world's queue has been drained at least once. Main thread.
  static bool WasDispatched() {
    const rv::MainThreadDispatcher* dispatcher = rv::MainThreadDispatcher::Current();
    return dispatcher != nullptr && dispatcher->hasDrained();
  }

  // Starts a thread named `name` that runs `targetMethod`, logs "[Thread / name] Started" and
  // "[Thread / name] Result: ..." and then calls `callback` on that thread. A null method only
  // logs an error (no thread, no callback) and returns null.
  static std::shared_ptr<BackgroundThread> RunMethodInThread(std::string name,
                                                             std::function<void()> targetMethod,
                                                             std::function<void()> callback = {});
  // The same for a method that starts asynchronous work and returns its future; the result line
  // and the callback come when the future is ready. A future that throws TaskCancelled gives
  // the result "Async task cancelled." without an error line.
  static std::shared_ptr<BackgroundThread> RunMethodInThreadAsync(
      std::string name, std::function<std::future<void>()> targetMethod,
      std::function<void()> callback = {});

  // Joins every background thread started so far. Main thread; not from a background thread.
  static void JoinBackgroundThreads();

 private:
  template <class Body>
  static std::shared_ptr<BackgroundThread> Start(std::string name, Body body);
  static void ReapFinishedThreads();

  inline static std::atomic<std::thread::id> mainThreadId_{};
};

}  // namespace Halvora::Utility
