#include "platform/android/DeviceLocale.h"

#include <unicode/uloc.h>

#include <atomic>
#include <string>

#include "platform/android/DesktopDeviceLocale.h"

namespace rv {
namespace {

IDeviceLocale& DefaultLocale() {
  static DesktopDeviceLocale locale;
  return locale;
}

std::atomic<IDeviceLocale*> g_installed{nullptr};

}  // namespace

bool IsKnownCulture(std::string_view language, std::string_view country) {
  const std::string wanted =
      std::string(language) + (country.empty() ? "" : "_") + std::string(country);
  const std::int32_t count = uloc_countAvailable();
  for (std::int32_t i = 0; i < count; ++i) {
    if (wanted == uloc_getAvailable(i)) return true;
  }
  return false;
}

IDeviceLocale& CurrentDeviceLocale() {
  IDeviceLocale* installed = g_installed.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : DefaultLocale();
}

IDeviceLocale* InstallDeviceLocale(IDeviceLocale* locale) {
  IDeviceLocale* previous = g_installed.exchange(locale, std::memory_order_acq_rel);
  return previous != nullptr ? previous : &DefaultLocale();
}

}  // namespace rv
