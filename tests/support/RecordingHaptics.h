#pragma once

#include <vector>

#include "platform/android/Haptics.h"

namespace rv::test {

// Records every pulse; install it with rv::InstallHaptics for the length of a test.
class RecordingHaptics final : public IHaptics {
 public:
  void Pulse(HapticKind kind) override { pulses.push_back(kind); }
  int Count(HapticKind kind) const {
    int count = 0;
    for (HapticKind pulse : pulses) count += pulse == kind;
    return count;
  }
  std::vector<HapticKind> pulses;
};

}  // namespace rv::test
