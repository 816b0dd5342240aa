#include "game/economy/Currency.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace game {
namespace {

// The factors of Currency::suffixes, position for position.
constexpr std::array<double, Currency::suffixes.size()> kFactors = {
    1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30,
    1e33, 1e36, 1e39, 1e42, 1e45, 1e48, 1e51, 1e54, 1e57, 1e60};

constexpr std::array<double, 16> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// 15 significant digits: the default conversion of a double.
constexpr int kDoubleDigits = 15;

// Position in `suffixes` of the largest factor `value` reaches (value / factor >= 1), or -1.
// Compared without dividing: for a value below a factor the quotient is at most
// 1 - 2^-52 before rounding, so it never rounds up to 1 and both tests agree.
int SuffixIndex(double value) {
  if (!(value >= kFactors[0])) return -1;  // NaN included
  int index = 0;
  while (index + 1 < static_cast<int>(kFactors.size()) &&
         value >= kFactors[static_cast<std::size_t>(index + 1)]) {
    ++index;
  }
  return index;
}

double PowerOfTen(double exponent) {
  if (exponent >= 0 && exponent < static_cast<double>(kPowersOfTen.size()) &&
      exponent == std::floor(exponent)) {
    return kPowersOfTen[static_cast<std::size_t>(exponent)];
  }
  return std::pow(10.0, exponent);
}

// Nearest integer, halves to the even one, whatever rounding mode the thread is in.
double RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double fraction = value - down;
  if (fraction > 0.5) return down + 1.0;
  if (fraction < 0.5) return down;
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

// Writes digits / 10^decimalPlaces in the general form straight from the digits of the whole
// number `digits`, without formatting a double. The texts agree: a decimal of at most 15
// significant digits survives the trip through a double unchanged, and a quotient of at least 1
// is never written in exponent form. False, writing nothing, outside those bounds.
bool AppendFixedPoint(std::string& out, double digits, double decimalPlaces,
                      const NumberFormat& format) {
  if (!(digits >= 0 && digits < kPowersOfTen.back()) || decimalPlaces < 0 ||
      decimalPlaces >= static_cast<double>(kPowersOfTen.size()) ||
      decimalPlaces != std::floor(decimalPlaces)) {
    return false;
  }
  char buffer[24];
  const char* begin = buffer;
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(digits));
  const auto decimals = static_cast<std::ptrdiff_t>(decimalPlaces);
  if (end - begin <= decimals) return false;
  const char* point = end - decimals;
  const char* last = end;
  while (last > point && last[-1] == '0') --last;
  out.append(begin, point);
  if (last > point) {
    out += format.decimalSeparator;
    out.append(point, last);
  }
  return true;
}

}  // namespace

std::string_view Currency::GetSuffix(double value) {
  const int index = SuffixIndex(value);
  return index < 0 ? std::string_view() : suffixes[static_cast<std::size_t>(index)];
}

double Currency::GetSuffixMultiplier(std::string_view suffix) {
  for (std::size_t i = 0; i < suffixes.size(); ++i) {
    if (suffixes[i] == suffix) return kFactors[i];
  }
  return 1.0;
}

std::string Currency::Format(double value, double decimalPlaces, bool useSymbol) {
  return Format(value, decimalPlaces, useSymbol, NumberFormat::Current());
}

std::string Currency::Format(double value, double decimalPlaces, bool useSymbol,
                             const NumberFormat& format) {
  std::string text;
  if (useSymbol) text += '$';
  const int index = std::isfinite(value) ? SuffixIndex(value) : -1;
  if (index < 0) {  // also writes the names of the non-finite values
    format.AppendN0(text, value);
    return text;
  }
  const double places = PowerOfTen(decimalPlaces);
  const double scaled = value / (kFactors[static_cast<std::size_t>(index)] / places);
  const double rounded = RoundHalfEven(scaled);
  if (!AppendFixedPoint(text, rounded, decimalPlaces, format)) {
    format.AppendGeneral(text, rounded / places, kDoubleDigits);
  }
  text += suffixes[static_cast<std::size_t>(index)];
  return text;
}

}  // namespace game
