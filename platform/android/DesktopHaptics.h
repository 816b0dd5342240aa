#pragma once

#include <vector>

#include "platform/android/Haptics.h"

namespace rv {

// Haptics for machines without a vibration motor: records every pulse and writes a debug line
// ("haptic: medium impact") on the console's info channel. Main thread only.
class DesktopHaptics final : public IHaptics {
 public:
  void Pulse(HapticKind kind) override;

  const std::vector<HapticKind>& pulses() const { return pulses_; }
  void Clear() { pulses_.clear(); }

 private:
  std::vector<HapticKind> pulses_;
};

}  // namespace rv
