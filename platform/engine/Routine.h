#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/BlockPool.h"

namespace rv {

using RoutineId = std::uint64_t;

enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until };

// What a suspended routine waits for; the scheduler turns durations into due times when the
// routine suspends.
struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  std::function<bool()> predicate;
};

// A timed routine that resumes at most once per frame, written as a C++20 coroutine:
//
//   rv::Routine Blink() { while (true) { Toggle(); co_await rv::WaitSeconds(0.5f); } }
//   StartRoutine(Blink());
//
// It belongs to the component that started it and stops with it.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    // Frames are recycled (see BlockPool.h).
    static void* operator new(std::size_t size) { return AllocateRecycled(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      FreeRecycled(frame, size);
    }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame's routine phase.
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0.0, {}}}; }
// Resume in this frame's end-of-frame phase (the next frame's when already there).
inline detail::WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0.0, {}}}; }
// Resume once this many seconds of game time have passed (stops while timeScale is 0).
inline detail::WaitAwaiter WaitSeconds(double seconds) {
  return {{WaitKind::GameSeconds, seconds, {}}};
}
// Resume once this many seconds of real time have passed.
inline detail::WaitAwaiter WaitRealtime(double seconds) {
  return {{WaitKind::RealSeconds, seconds, {}}};
}
// Resume in the first later frame in which the predicate holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {{WaitKind::Until, 0.0, std::move(predicate)}};
}

}  // namespace rv
