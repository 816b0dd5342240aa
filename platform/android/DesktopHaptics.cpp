/*
 * Keeps a bounded record of haptic pulses and mirrors them to the console.
 */
#include "platform/android/DesktopHaptics.h"

#include <string>

#include "platform/engine/Console.h"

namespace rv {

void DesktopHaptics::Pulse(HapticKind kind) {
  // Evicting before the push keeps the size within the reserved capacity, so nothing reallocates.
  if (pulses_.size() == kRecorded) pulses_.erase(pulses_.begin());
  pulses_.push_back(kind);
  if (Console::Wants(LogChannel::Info))
    Console::Info("haptic: " + std::string(HapticKindName(kind)));
}

}  // namespace rv
