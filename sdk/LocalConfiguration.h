#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/PropertyListReader.h"

namespace sdk {

// The SDK's local configuration: the property list "Android/AndroidConfiguration", packaged as
// config/AndroidConfiguration.plist, read once into texts. A missing, malformed or non-dictionary
// list leaves the configuration absent (every lookup answers empty text) after one error that
// names the file; missing required keys give one error naming them. Values are never logged.
// Main thread only.
class LocalConfiguration {
 public:
  static constexpr const char* kResourcePath = "Android/AndroidConfiguration";
  static constexpr const char* kPackagedFile = "config/AndroidConfiguration.plist";

  LocalConfiguration() = default;
  // Reads the packaged file from the content folder. Never throws.
  static LocalConfiguration LoadPackaged();
  // Reads a property list's text; `sourceName` names it in error messages.
  static LocalConfiguration FromText(std::string_view text, std::string_view sourceName);

  bool present() const { return values_.has_value(); }
  // The value's text, or null when there is no configuration or no such key.
  const std::string* Find(std::string_view key) const;

 private:
  std::optional<ConfigurationValues> values_;
};

}  // namespace sdk
