/*
 * Computes a display's diagonal from pixels and densities and compares it with the tablet limit;
 * the overload without arguments feeds in the current device's metrics.
 */
#include "sdk/DeviceScreen.h"

#include <cmath>

#include "sdk/SdkPlatform.h"

namespace sdk {

std::optional<double> DeviceScreen::DiagonalInches(const rv::DisplayMetrics& metrics) {
  const double xdpi = metrics.xdpi;
  const double ydpi = metrics.ydpi;
  // Written as a negated "greater than" so that NaN is refused as well.
  if (!(xdpi > 0.0) || !(ydpi > 0.0) || !std::isfinite(xdpi) || !std::isfinite(ydpi))
    return std::nullopt;
  const double diagonal = std::hypot(metrics.heightPixels / ydpi, metrics.widthPixels / xdpi);
  return std::isfinite(diagonal) ? std::optional(diagonal) : std::nullopt;
}

bool DeviceScreen::IsTablet(const std::optional<rv::DisplayMetrics>& metrics) {
  if (!metrics) return false;
  const std::optional<double> diagonal = DiagonalInches(*metrics);
  // 1080 x 2340 at 400 dpi gives about 6.4 inches, not a tablet; exactly 7 counts as one.
  return diagonal && *diagonal >= kTabletDiagonalInches;
}

bool DeviceScreen::IsTablet() {
  const auto& device = SdkPlatform::Current().device;
  return device && IsTablet(device->GetDisplayMetrics());
}

}  // namespace sdk
