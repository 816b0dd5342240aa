#pragma once

#include <chrono>

#include "platform/android/Haptics.h"

namespace rv {

// Haptics for the window: every pulse lights the screen's edges for a moment (stronger pulses
// longer and brighter) and is passed on to the haptics it replaced. Install it with
// InstallHaptics while the window is open. Times are real (steady clock) time. Main thread only.
class EdgeFlashHaptics final : public IHaptics {
 public:
  using Clock = std::chrono::steady_clock;

  // `next` (not owned, may be null) also receives every pulse.
  explicit EdgeFlashHaptics(IHaptics* next = nullptr) : next_(next) {}

  void Pulse(HapticKind kind) override;

  // How strongly the edges glow at that moment, 0 (dark) to 1.
  float Strength(Clock::time_point now = Clock::now()) const;

 private:
  IHaptics* next_;
  Clock::time_point pulseAt_{};
  float peak_ = 0.0f;
  float seconds_ = 0.0f;
};

}  // namespace rv
