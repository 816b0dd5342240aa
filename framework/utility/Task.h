#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "framework/logging/Log.h"

namespace Halvora::Utility {

template <class T>
class TaskCompletionSource;

namespace detail {

template <class T>
using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct TaskState {
  std::optional<TaskValue<T>> value;
  std::exception_ptr error;
  // Handed the state when they run, so that a waiting continuation never keeps its own task
  // alive: a task whose producer goes away without completing frees its continuations.
  std::vector<std::function<void(const std::shared_ptr<TaskState>&)>> continuations;

  bool completed() const { return value.has_value() || error != nullptr; }
};

}  // namespace detail

// The outcome of an operation that finishes later, on the main thread: exactly one result or one
// exception. Copies share one state. Then runs a continuation once the task has completed (at
// once when it already has), on the thread that completes it, which in the framework is always
// the main thread. A continuation that throws is logged; the others still run.
//
// Ownership: the state lives while a Task copy or its TaskCompletionSource does. A continuation
// must not hold the producer of its own task strongly (hold it weakly, or let an owner keep it),
// or a task that never completes keeps both alive.
template <class T>
class Task {
 public:
  using Value = detail::TaskValue<T>;

  static Task FromResult(Value value = {}) {
    Task task;
    task.state_->value.emplace(std::move(value));
    return task;
  }
  static Task FromException(std::exception_ptr error) {
    Task task;
    task.state_->error = std::move(error);
    return task;
  }

  bool IsCompleted() const { return state_->completed(); }
  bool IsFaulted() const { return state_->error != nullptr; }
  std::exception_ptr Exception() const { return state_->error; }

  // The result; rethrows the task's exception. Only on a completed task.
  const Value& Result() const {
    if (state_->error) std::rethrow_exception(state_->error);
    return state_->value.value();
  }

  void Then(std::function<void(const Task&)> continuation) const {
    if (!continuation) return;
    auto run = [continuation = std::move(continuation)](const std::shared_ptr<State>& state) {
      continuation(Task(state));
    };
    if (state_->completed()) {
      RunGuarded(run, state_);
    } else {
      state_->continuations.push_back(std::move(run));
    }
  }

 private:
  friend class TaskCompletionSource<T>;

  using State = detail::TaskState<T>;

  Task() : state_(std::make_shared<State>()) {}
  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

  template <class F>
  static void RunGuarded(F& run, const std::shared_ptr<State>& state) {
    try {
      run(state);
    } catch (const std::exception& error) {
      HLOG_ERROR_FORMAT("A task continuation failed: {0}", error.what());
    } catch (...) {
      HLOG_ERROR("A task continuation failed with an unknown exception.");
    }
  }

  std::shared_ptr<State> state_;
};

// The producer side of a Task ("pending completion"). The first TrySet wins; later ones return
// false and change nothing. Copies complete the same task. Main thread only.
template <class T>
class TaskCompletionSource {
 public:
  using Value = detail::TaskValue<T>;

  TaskCompletionSource() = default;

  Task<T> GetTask() const { return task_; }
  bool IsCompleted() const { return task_.IsCompleted(); }

  bool TrySetResult(Value value = {}) {
    if (task_.IsCompleted()) return false;
    task_.state_->value.emplace(std::move(value));
    RunContinuations();
    return true;
  }
  bool TrySetException(std::exception_ptr error) {
    if (task_.IsCompleted() || !error) return false;
    task_.state_->error = std::move(error);
    RunContinuations();
    return true;
  }

 private:
  void RunContinuations() {
    // Keeps the state alive while continuations run: one of them may drop the last other copy.
    auto state = task_.state_;
    auto continuations = std::exchange(state->continuations, {});
    for (auto& run : continuations) Task<T>::RunGuarded(run, state);
  }

  Task<T> task_;
};

}  // namespace Halvora::Utility
