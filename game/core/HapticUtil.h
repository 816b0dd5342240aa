#pragma once

#include "game/core/PerWorld.h"
#include "platform/android/Haptics.h"

namespace game {

// The one entry point for vibration. Main thread only.
class HapticUtil {
 public:
  HapticUtil() = delete;

  // Game time of the last limited pulse; one timer per world, shared by every caller and kind.
  static WorldValue<float> lastLimitedHaptic;

  // One pulse of that kind now.
  static void Haptic(rv::HapticKind kind);
  // A pulse only when at least `frequency` seconds of game time have passed since the last
  // limited pulse (the timer starts at 0, so none is felt in the first `frequency` seconds).
  static void LimitedHaptic(float frequency, rv::HapticKind kind);
  // Six pulses of that kind 0.25 s of real time apart, the first on the next delayed-call pass.
  static void SuccessHaptic(rv::HapticKind kind);
};

}  // namespace game
