/*
 * Runs work on named background threads and hands callbacks to the main thread. Both
 * RunMethodInThread variants wrap the work in a body that logs the start, catches exceptions, logs
 * a result and runs the completion callback on that same thread; Start then marks the handle
 * finished. A registry guarded by a mutex owns the std::thread objects: a new start first joins
 * the finished ones, JoinBackgroundThreads takes and joins the rest, and the registry's destructor
 * joins what remains at exit. SetMainThreadId must run first, since ExecuteOnMainThread decides by
 * comparing thread ids.
 */
#include "framework/utility/ThreadUtility.h"

#include <exception>
#include <utility>

#include "framework/logging/Log.h"
#include "platform/engine/CurrentException.h"
#include "platform/engine/MainThreadDispatcher.h"

namespace Halvora::Utility {
namespace {

struct ThreadRecord {
  std::thread thread;
  std::shared_ptr<BackgroundThread> handle;
};

// Joins whatever is left when the process exits, so no thread is ever destroyed joinable.
struct ThreadRegistry {
  std::mutex mutex;
  std::vector<ThreadRecord> threads;
  ~ThreadRegistry() {
    for (ThreadRecord& record : threads) {
      if (record.thread.joinable()) record.thread.join();
    }
  }
};

ThreadRegistry& Threads() {
  static ThreadRegistry registry;
  return registry;
}

void LogResult(const std::string& name, const char* result) {
  HLOG_INFO_FORMAT("[Thread / {0}] Result: {1}", name, result);
}

// Catches whatever the callback throws, because an exception leaving a thread's function would
// terminate the process.
void RunCallback(const std::string& name, const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (...) {
    HLOG_ERROR_FORMAT("Completion callback of thread {0} failed: {1}", name,
                      rv::DescribeCurrentException());
  }
}

}  // namespace

void ThreadUtility::SetMainThreadId() {
  mainThreadId_.store(std::this_thread::get_id(), std::memory_order_release);
  // The logger subscribes to main-thread events when it is built, so build it here.
  (void)Log::Instance();
}

bool ThreadUtility::IsMainThread() {
  return mainThreadId_.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void ThreadUtility::ExecuteOnMainThread(std::function<void()> callback) {
  if (!callback) return;
  if (IsMainThread()) {
    // This callback does not need the queue, but callbacks from other threads do. The warning
    // shows that the queue has not been drained yet, and it also appears when there is no current
    // world.
    if (!WasDispatched()) {
      HLOG_WARNING(
          "ThreadUtility.InvokeAwaitingCallbacks has never been called. Invoke it once per frame "
          "or install the per-frame host service.");
    }
    // Runs directly in the caller's stack, so an exception from the callback reaches the caller.
    callback();
    return;
  }
  if (!rv::MainThreadDispatcher::PostToCurrentWorld(std::move(callback))) {
    HLOG_WARNING("A callback for the main thread was dropped: no world is alive to run it.");
  }
}

template <class Body>
std::shared_ptr<BackgroundThread> ThreadUtility::Start(std::string name, Body body) {
  // Must come before the lock below: it takes the same mutex, which is not recursive.
  ReapFinishedThreads();
  auto handle = std::make_shared<BackgroundThread>(name);
  ThreadRegistry& registry = Threads();
  // Held until the record is stored, so a join on another thread cannot run between the thread's
  // start and its registration.
  std::lock_guard lock(registry.mutex);
  std::thread thread([handle, name = std::move(name), body = std::move(body)]() mutable {
    body(name);
    // Comes last, after the completion callback, so that a finished handle means only the thread's
    // own exit is left to wait for.
    handle->MarkFinished();
  });
  registry.threads.push_back({std::move(thread), handle});
  return handle;
}

std::shared_ptr<BackgroundThread> ThreadUtility::RunMethodInThread(
    std::string name, std::function<void()> targetMethod, std::function<void()> callback) {
  if (!targetMethod) {
    HLOG_ERROR("Target method passed to the thread is null");
    return nullptr;
  }
  return Start(std::move(name), [method = std::move(targetMethod),
                                 callback = std::move(callback)](const std::string& threadName) {
    HLOG_INFO_FORMAT("[Thread / {0}] Started", threadName);
    const char* result = "Success";
    try {
      method();
    } catch (...) {
      HLOG_ERROR_FORMAT("Exception while executing thread:\n{0}", rv::DescribeCurrentException());
      result = "Unexpected error";
    }
    LogResult(threadName, result);
    RunCallback(threadName, callback);
  });
}

std::shared_ptr<BackgroundThread> ThreadUtility::RunMethodInThreadAsync(
    std::string name, std::function<std::future<void>()> targetMethod,
    std::function<void()> callback) {
  if (!targetMethod) {
    HLOG_ERROR("Target method passed to the thread is null");
    return nullptr;
  }
  return Start(std::move(name), [method = std::move(targetMethod),
                                 callback = std::move(callback)](const std::string& threadName) {
    HLOG_INFO_FORMAT("[Thread / {0}] Started", threadName);
    const char* result = "Success";
    try {
      std::future<void> task = method();
      // get() blocks this background thread until the work is done and rethrows its exception. A
      // future without shared state is skipped and counts as success.
      if (task.valid()) task.get();
    } catch (const TaskCancelled&) {
      result = "Async task cancelled.";
    } catch (...) {
      HLOG_ERROR_FORMAT("Exception while executing thread:\n{0}", rv::DescribeCurrentException());
      result = "Unexpected error";
    }
    LogResult(threadName, result);
    RunCallback(threadName, callback);
  });
}

void ThreadUtility::ReapFinishedThreads() {
  ThreadRegistry& registry = Threads();
  std::vector<std::thread> finished;
  {
    // Finished threads are moved out under the lock and joined after it is released, so other
    // threads can use the registry meanwhile.
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.threads, [&](ThreadRecord& record) {
      if (!record.handle->finished()) return false;
      finished.push_back(std::move(record.thread));
      return true;
    });
  }
  for (std::thread& thread : finished) thread.join();
}

void ThreadUtility::JoinBackgroundThreads() {
  ThreadRegistry& registry = Threads();
  std::vector<ThreadRecord> records;
  {
    std::lock_guard lock(registry.mutex);
    // Taking the whole list lets the joins run without the lock. A running thread may itself start
    // another, which needs the mutex; joining it while holding the lock would deadlock. Threads
    // registered after the swap are not joined by this call.
    records.swap(registry.threads);
  }
  for (ThreadRecord& record : records) {
    if (record.thread.joinable()) record.thread.join();
  }
}

}  // namespace Halvora::Utility
