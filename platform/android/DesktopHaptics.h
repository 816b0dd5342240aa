#pragma once

#include <cstddef>
#include <vector>

#include "platform/android/Haptics.h"

namespace rv {

// Haptics for machines without a vibration motor: records the last kRecorded pulses and writes
// a debug line ("haptic: medium impact") on the console's info channel when that channel is
// read. Allocation-free once the record is full. Main thread only.
class DesktopHaptics final : public IHaptics {
 public:
  static constexpr std::size_t kRecorded = 256;

  DesktopHaptics() { pulses_.reserve(kRecorded); }  // the record never allocates again

  void Pulse(HapticKind kind) override;

  // Oldest first.
  const std::vector<HapticKind>& pulses() const { return pulses_; }
  void Clear() { pulses_.clear(); }

 private:
  std::vector<HapticKind> pulses_;
};

}  // namespace rv
