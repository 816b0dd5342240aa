#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sdk {

// Locale-free number reading for configuration values. Surrounding spaces and a leading sign
// are accepted; anything else, an empty text or an overflow gives none. Any thread.
class AdConfigNumbers {
 public:
  static std::optional<std::int32_t> ParseInt(std::string_view text);
  // Finite values only ("NaN" and "inf" give none).
  static std::optional<double> ParseDecimal(std::string_view text);
};

}  // namespace sdk
