#pragma once

#include <cstdint>
#include <string_view>

namespace rv {

// The device haptic service's named pulses.
enum class HapticKind : std::int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

// "medium impact" for MediumImpact; "unknown" for a value outside the enumeration.
std::string_view HapticKindName(HapticKind kind);

// The device's haptics. Main thread only.
class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Pulse(HapticKind kind) = 0;
};

// The haptics in use of the current world: a DesktopHaptics of its own until one is installed.
IHaptics& CurrentHaptics();
// Installs `haptics` (not owned; it must outlive the world or be replaced first) in the current
// world and returns the one it replaces. Throws std::logic_error without a world. nullptr goes back
// to the built-in desktop one.
IHaptics* InstallHaptics(IHaptics* haptics);

}  // namespace rv
