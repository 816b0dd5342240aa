/*
 * Asks ICU whether a language and country pair is in its list, and leaves the choice of locale
 * source for each world to NativeService.
 */
#include "platform/android/DeviceLocale.h"

#include <unicode/uloc.h>

#include <string>

#include "platform/android/DesktopDeviceLocale.h"
#include "platform/android/NativeService.h"

namespace rv {
bool IsKnownCulture(std::string_view language, std::string_view country) {
  // "de" with "DE" gives "de_DE"; an empty country leaves plain "de", without the underscore.
  const std::string wanted =
      std::string(language) + (country.empty() ? "" : "_") + std::string(country);
  const std::int32_t count = uloc_countAvailable();
  for (std::int32_t i = 0; i < count; ++i) {
    if (wanted == uloc_getAvailable(i)) return true;
  }
  return false;
}

IDeviceLocale& CurrentDeviceLocale() {
  return NativeService<IDeviceLocale, DesktopDeviceLocale>::Current();
}

IDeviceLocale* InstallDeviceLocale(IDeviceLocale* locale) {
  return NativeService<IDeviceLocale, DesktopDeviceLocale>::Install(locale);
}

}  // namespace rv
