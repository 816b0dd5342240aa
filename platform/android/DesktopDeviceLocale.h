#pragma once

#include <optional>
#include <string_view>

#include "platform/android/DeviceLocale.h"

namespace rv {

// The locale of a desktop session, from LC_ALL, LC_MESSAGES or LANG (the first one set).
class DesktopDeviceLocale final : public IDeviceLocale {
 public:
  std::optional<DeviceLocaleInfo> GetDefault() override;

  // "de_DE.UTF-8@euro" gives "de" and "DE"; "C", "POSIX" and empty give none.
  static std::optional<DeviceLocaleInfo> Parse(std::string_view posixLocale);
};

}  // namespace rv
