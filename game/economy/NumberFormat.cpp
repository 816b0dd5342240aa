/*
 * Turns doubles into text with std::to_chars and back with std::from_chars, so the C locale has no
 * influence, and puts in the separators itself. The Append methods do the work on the caller's
 * string, and the Format methods wrap them with a fresh one. ParseDouble consults no format and
 * takes '.' and ',' alike. One shared format, replaced through SetCurrent, serves as the current
 * one.
 */
#include "game/economy/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace game {
namespace {

NumberFormat& CurrentFormat() {
  static NumberFormat format;
  return format;
}

// Writes the names of the non-finite values; false for a finite value.
bool AppendNonFinite(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
  } else if (std::isinf(value)) {
    out += value > 0 ? "Infinity" : "-Infinity";
  } else {
    return false;
  }
  return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

const NumberFormat& NumberFormat::Invariant() {
  static const NumberFormat invariant;
  return invariant;
}

const NumberFormat& NumberFormat::Current() { return CurrentFormat(); }

// Assigns into the object that Current() returns, so references taken earlier show the new
// separators.
void NumberFormat::SetCurrent(NumberFormat format) { CurrentFormat() = std::move(format); }

std::string NumberFormat::FormatGeneral(double value, int precision) const {
  std::string out;
  AppendGeneral(out, value, precision);
  return out;
}

void NumberFormat::AppendGeneral(std::string& out, double value, int precision) const {
  if (AppendNonFinite(out, value)) return;
  if (value == 0.0) {  // negative zero included
    out += '0';
    return;
  }
  char buffer[32];  // 17 digits, sign, point and a four-character exponent fit
  // A precision of 0 is raised to 1 and one of 20 lowered to 17, which keeps the text within the
  // buffer.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                          std::chars_format::general, std::clamp(precision, 1, 17));
  for (const char* c = buffer; c != end; ++c) {
    if (*c == '.') {
      out += decimalSeparator;
    } else {
      out += *c == 'e' ? 'E' : *c;
    }
  }
}

std::string NumberFormat::FormatN0(double value) const {
  std::string out;
  AppendN0(out, value);
  return out;
}

void NumberFormat::AppendN0(std::string& out, double value) const {
  if (AppendNonFinite(out, value)) return;
  const double whole = std::round(value);  // halves away from zero
  if (whole == 0.0) {
    out += '0';
    return;
  }
  char buffer[320];  // the largest double has 309 digits
  // Whole numbers below 2^53 print faster, and exactly, as integers.
  const auto [end, error] =
      std::fabs(whole) < 9007199254740992.0
          ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(whole))
          : std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
  const char* digits = buffer;
  // The sign is taken off before counting; otherwise -123456 would count seven characters and come
  // out as "-,123,456".
  if (*digits == '-') {
    out += '-';
    ++digits;
  }
  const auto count = static_cast<std::size_t>(end - digits);
  for (std::size_t i = 0; i < count; ++i) {
    // For 1234567 the count is 7, so separators go before positions 1 and 4.
    if (i > 0 && (count - i) % 3 == 0) out += groupSeparator;
    out += digits[i];
  }
}

std::optional<double> NumberFormat::ParseDouble(std::string_view text) {
  text = Trimmed(text);
  // std::from_chars takes no leading '+', so it is removed here; a second sign is refused, or
  // "+-5" would read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::string normal(text);
  // "1,234" reads as 1.234, and "1,234.5" is refused for its two points.
  int points = 0;
  for (char& c : normal) {
    if (c == ',') c = '.';
    if (c == '.') ++points;
  }
  if (points > 1) return std::nullopt;
  double value = 0.0;
  const char* end = normal.data() + normal.size();
  const auto [stop, error] = std::from_chars(normal.data(), end, value, std::chars_format::general);
  // Refuses leftovers as in "12abc", overflow, and the "inf" and "nan" that std::from_chars
  // accepts.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace game
