/*
 * Derives a language and country code from the environment: GetDefault picks the variable, and
 * Parse cuts the POSIX name into parts, checks them and sets their case.
 */
#include "platform/android/DesktopDeviceLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace rv {
namespace {

// True for empty text, so callers check the size as well. The cast is needed because isalpha is
// undefined for negative char values.
bool AllLetters(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

std::string Cased(std::string_view text, int (*change)(int)) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(change(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

std::optional<DeviceLocaleInfo> DesktopDeviceLocale::GetDefault() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable decides, even when Parse rejects it: LC_ALL=C gives no locale
    // although LANG holds de_DE.
    if (value != nullptr && *value != '\0') return Parse(value);
  }
  return std::nullopt;
}

std::optional<DeviceLocaleInfo> DesktopDeviceLocale::Parse(std::string_view posixLocale) {
  const std::size_t end = posixLocale.find_first_of(".@");
  const std::string_view name = posixLocale.substr(0, end);
  const std::size_t separator = name.find_first_of("_-");
  const std::string_view language = name.substr(0, separator);
  const std::string_view country =
      separator == std::string_view::npos ? std::string_view() : name.substr(separator + 1);
  if (language.size() < 2 || language.size() > 3 || !AllLetters(language)) return std::nullopt;
  DeviceLocaleInfo info{Cased(language, &::tolower), {}};
  // An unusable country does not spoil the language: "es_419" gives "es" with the country left
  // empty.
  if (country.size() == 2 && AllLetters(country)) info.country = Cased(country, &::toupper);
  return info;
}

}  // namespace rv
