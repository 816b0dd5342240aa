/*
 * Reads configuration numbers with from_chars: the text is trimmed, one plus sign is taken off,
 * and the whole remainder must be a number.
 */
#include "sdk/adverts/AdConfigNumbers.h"

#include <charconv>
#include <cmath>

namespace sdk {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// from_chars takes no '+'.
std::string_view WithoutPlus(std::string_view text) {
  // "+5" becomes "5", but "+-5" keeps its plus and so fails to parse.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') return text.substr(1);
  return text;
}

}  // namespace

std::optional<std::int32_t> AdConfigNumbers::ParseInt(std::string_view text) {
  const std::string_view digits = WithoutPlus(Trim(text));
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The number must reach the end of the text, so "12abc" and "12.5" give none; 2147483648
  // overflows and sets error.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return value;
}

std::optional<double> AdConfigNumbers::ParseDecimal(std::string_view text) {
  const std::string_view digits = WithoutPlus(Trim(text));
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars itself reads "inf" and "nan", hence the isfinite test.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace sdk
