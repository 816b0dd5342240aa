/*
 * Turns configuration values into text by their JSON type, passing truth values and reals to the
 * class's own helpers so that both kinds are spelled in one place.
 */
#include "sdk/ConfigValueText.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

namespace sdk {

std::string ConfigValueText::FromReal(double value) {
  std::array<char, 64> buffer{};
  // Without a precision argument the result is the shortest exact form, so 1.0 gives "1". A double
  // needs about 24 characters at most, so the 64 always suffice.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string ConfigValueText::FromJson(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      return value.get<std::string>();
    case nlohmann::json::value_t::boolean:
      return FromBool(value.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float:
      return FromReal(value.get<double>());
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
      return {};
    default:
      // Invalid UTF-8 inside an array or object is replaced instead of making dump throw.
      return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

}  // namespace sdk
