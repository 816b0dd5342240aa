#include "framework/logging/FormatArg.h"

#include <charconv>
#include <cstdlib>
#include <iterator>

namespace Halvora::FilteredLogger::detail {
namespace {

// The digits after a one-letter format ("F2" -> 2); `fallback` when there are none.
int FormatDigits(std::string_view formatSpec, int fallback) {
  if (formatSpec.size() < 2) return fallback;
  int digits = fallback;
  auto [end, error] =
      std::from_chars(formatSpec.data() + 1, formatSpec.data() + formatSpec.size(), digits);
  if (error != std::errc() || end != formatSpec.data() + formatSpec.size() || digits < 0 ||
      digits > 99) {
    return fallback;
  }
  return digits;
}

char FormatLetter(std::string_view formatSpec) {
  return formatSpec.empty() ? '\0' : formatSpec.front();
}

}  // namespace

void AppendInteger(std::string& out, long long value, std::string_view formatSpec) {
  const char letter = FormatLetter(formatSpec);
  if (letter == 'X' || letter == 'x') {
    AppendUnsigned(out, static_cast<unsigned long long>(value), formatSpec);
    return;
  }
  if (letter == 'D' || letter == 'd') {
    const int width = FormatDigits(formatSpec, 0);
    if (value < 0) {
      out += '-';
      fmt::format_to(std::back_inserter(out), "{:0{}}",
                     0ull - static_cast<unsigned long long>(value), width);
    } else {
      fmt::format_to(std::back_inserter(out), "{:0{}}", value, width);
    }
    return;
  }
  const fmt::format_int text(value);
  out.append(text.data(), text.size());
}

void AppendUnsigned(std::string& out, unsigned long long value, std::string_view formatSpec) {
  const char letter = FormatLetter(formatSpec);
  const int width = FormatDigits(formatSpec, 0);
  if (letter == 'X') {
    fmt::format_to(std::back_inserter(out), "{:0{}X}", value, width);
  } else if (letter == 'x') {
    fmt::format_to(std::back_inserter(out), "{:0{}x}", value, width);
  } else if (letter == 'D' || letter == 'd') {
    fmt::format_to(std::back_inserter(out), "{:0{}}", value, width);
  } else {
    const fmt::format_int text(value);
    out.append(text.data(), text.size());
  }
}

void AppendFloating(std::string& out, double value, std::string_view formatSpec) {
  const char letter = FormatLetter(formatSpec);
  if (letter == 'F' || letter == 'f') {
    fmt::format_to(std::back_inserter(out), "{:.{}f}", value, FormatDigits(formatSpec, 2));
  } else if (letter == 'N' || letter == 'n') {
    fmt::format_to(std::back_inserter(out), "{:.{}f}", value, FormatDigits(formatSpec, 2));
  } else {
    fmt::format_to(std::back_inserter(out), "{}", value);
  }
}

}  // namespace Halvora::FilteredLogger::detail
