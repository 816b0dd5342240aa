#pragma once

#include <chrono>

namespace rv {

// Source of real time since start-up, in seconds. Injectable so that tests drive it by hand.
class RealClock {
 public:
  virtual ~RealClock() = default;
  virtual double Now() const = 0;
  // Called by World::Tick with the frame's real duration before anything else runs.
  virtual void OnFrame(double realDt) { (void)realDt; }
};

// The wall clock (windowed runs).
class SteadyClock final : public RealClock {
 public:
  SteadyClock() : start_(std::chrono::steady_clock::now()) {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// Real time that moves only with the frames and with Advance (headless runs and tests), so a run
// is repeatable.
class SteppedClock final : public RealClock {
 public:
  double Now() const override { return now_; }
  void OnFrame(double realDt) override { now_ += realDt; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0.0;
};

// The world's clocks. Game time is real frame time scaled by timeScale (0 stops it); real time
// comes from the RealClock. time() and unscaledTime() are the time at the beginning of the frame:
// 0 throughout the first frame, then the sum of the earlier frames' deltas. Every reader names its
// clock: time()/deltaTime() are game time, unscaled*() and realtimeSinceStartup() are real time.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // A long frame (a breakpoint, a stall) advances game time by at most this much.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  explicit Time(RealClock& clock) : clock_(&clock) {}

  float time() const { return static_cast<float>(time_); }
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : deltaTime_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double realtimeSinceStartup() const { return clock_->Now(); }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  int frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  // Engine-internal: advanced by World::Tick.
  void BeginFrame(double realDt);
  void SetInFixedStep(bool inFixedStep) { inFixedStep_ = inFixedStep; }
  RealClock& clock() const { return *clock_; }

 private:
  RealClock* clock_;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  int frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace rv
