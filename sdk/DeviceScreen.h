#pragma once

#include <optional>

#include "platform/sdks/IDeviceServices.h"

namespace sdk {

// The tablet test: a display whose diagonal is at least 7 inches.
class DeviceScreen {
 public:
  static constexpr double kTabletDiagonalInches = 7.0;

  // The diagonal in inches; none when a density is zero, negative or not finite.
  static std::optional<double> DiagonalInches(const rv::DisplayMetrics& metrics);
  // Unreadable metrics and unusable densities count as "not a tablet".
  static bool IsTablet(const std::optional<rv::DisplayMetrics>& metrics);
  // The current device's answer (not a tablet without device services).
  static bool IsTablet();
};

}  // namespace sdk
