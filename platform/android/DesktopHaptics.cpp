/*
 * Each pulse is stored and then logged by name; the record grows until Clear.
 */
#include "platform/android/DesktopHaptics.h"

#include <string>

#include "platform/engine/Console.h"

namespace rv {

void DesktopHaptics::Pulse(HapticKind kind) {
  pulses_.push_back(kind);
  Console::Info("haptic: " + std::string(HapticKindName(kind)));
}

}  // namespace rv
