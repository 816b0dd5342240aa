/*
 * Appends numbers as text in the form that a short format string asks for: one letter, then
 * optional digits. The letter selects the form and an unknown one gives the plain form, so a wrong
 * format still logs the value. Signed hexadecimal goes through the unsigned function.
 */
#include "framework/logging/FormatArg.h"

#include <charconv>
#include <cstdlib>
#include <iterator>

namespace Halvora::FilteredLogger::detail {
namespace {

// The digits after a one-letter format ("F2" -> 2); `fallback` when there are none.
int FormatDigits(std::string_view formatOptions, int fallback) {
  if (formatOptions.size() < 2) return fallback;
  int digits = fallback;
  auto [end, error] = std::from_chars(formatOptions.data() + 1,
                                      formatOptions.data() + formatOptions.size(), digits);
  // The digits must run to the end of the format and lie within 0 to 99, so "F2x" and "F100" both
  // give the fallback, not a partly read number.
  if (error != std::errc() || end != formatOptions.data() + formatOptions.size() || digits < 0 ||
      digits > 99) {
    return fallback;
  }
  return digits;
}

char FormatLetter(std::string_view formatOptions) {
  return formatOptions.empty() ? '\0' : formatOptions.front();
}

}  // namespace

void AppendInteger(std::string& out, long long value, std::string_view formatOptions) {
  const char letter = FormatLetter(formatOptions);
  if (letter == 'X' || letter == 'x') {
    // The cast keeps the 64-bit two's complement pattern, so -1 with "X" writes sixteen F digits,
    // even if the argument was a narrower type.
    AppendUnsigned(out, static_cast<unsigned long long>(value), formatOptions);
    return;
  }
  if (letter == 'D' || letter == 'd') {
    const int width = FormatDigits(formatOptions, 0);
    // The sign is written apart so that the width counts digits only: -5 with "D3" gives "-005".
    // Subtracting in unsigned arithmetic also works for the smallest long long, whose magnitude
    // has no signed form.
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

void AppendUnsigned(std::string& out, unsigned long long value, std::string_view formatOptions) {
  const char letter = FormatLetter(formatOptions);
  const int width = FormatDigits(formatOptions, 0);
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

void AppendFloating(std::string& out, double value, std::string_view formatOptions) {
  const char letter = FormatLetter(formatOptions);
  if (letter == 'F' || letter == 'f') {
    // Here the digits count decimals, two by default: 3.14159 gives "3.14" with "F" and "3.1416"
    // with "F4".
    fmt::format_to(std::back_inserter(out), "{:.{}f}", value, FormatDigits(formatOptions, 2));
  } else if (letter == 'N' || letter == 'n') {
    fmt::format_to(std::back_inserter(out), "{:.{}f}", value, FormatDigits(formatOptions, 2));
  } else {
    fmt::format_to(std::back_inserter(out), "{}", value);
  }
}

}  // namespace Halvora::FilteredLogger::detail
