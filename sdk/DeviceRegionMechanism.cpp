/*
 * Reads the region from the platform's default locale. A missing locale and a thrown error both
 * end as empty text, so callers need no error handling.
 */
#include "sdk/DeviceRegionMechanism.h"

#include <exception>

#include "framework/logging/Log.h"
#include "platform/android/DeviceLocale.h"

namespace sdk {

std::string DeviceRegionMechanism::GetDeviceRegion() const {
  try {
    const std::optional<rv::DeviceLocaleInfo> locale = rv::CurrentDeviceLocale().GetDefault();
    return locale ? locale->country : std::string();
  } catch (const std::exception& error) {
    HLOG_WARNING_FORMAT("The device region cannot be read: {0}", error.what());
    return {};
  }
}

}  // namespace sdk
