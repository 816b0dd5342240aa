#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rv {

// The device's default locale as the platform reports it ("de" and "DE").
struct DeviceLocaleInfo {
  std::string language;  // ISO 639 code, lower case
  std::string country;   // ISO 3166 code, upper case; may be empty
};

class IDeviceLocale {
 public:
  virtual ~IDeviceLocale() = default;
  // None when the platform cannot tell. May throw.
  virtual std::optional<DeviceLocaleInfo> GetDefault() = 0;
};

// Whether the language with that country is a culture the system knows ("de", "DE" is; "de",
// "XX" is not).
bool IsKnownCulture(std::string_view language, std::string_view country);

// The locale source of the current world: a DesktopDeviceLocale of its own until one is installed.
IDeviceLocale& CurrentDeviceLocale();
// Installs `locale` (not owned; it must outlive the world or be replaced first) in the current
// world and returns the one it replaces. Throws std::logic_error without a world. nullptr goes back
// to the built-in desktop one.
IDeviceLocale* InstallDeviceLocale(IDeviceLocale* locale);

}  // namespace rv
