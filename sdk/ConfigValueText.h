#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace sdk {

// The one rule by which configuration values become text, for the local property list and for
// remote values alike: texts stay as they are (no quotes), integers in decimal, reals in the
// shortest text that reads back to the same value ('.' as the separator, whatever the locale),
// truth values as "TRUE" and "FALSE", null as empty text, and arrays and objects as compact
// JSON. The SDK's readers compare switches with exact texts such as "TRUE". Any thread.
class ConfigValueText {
 public:
  static std::string FromJson(const nlohmann::json& value);
  static std::string FromReal(double value);
  static std::string FromBool(bool value) { return value ? "TRUE" : "FALSE"; }
};

}  // namespace sdk
