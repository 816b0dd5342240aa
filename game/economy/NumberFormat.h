#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The separators of one way of writing numbers, and the number-to-text conversions that use them.
// Ours instead of the OS locale: the invariant form is used for everything stored, the current
// form (set by the front end, invariant until then) for what a player sees. Groups are always
// three digits wide.
//
// Non-finite values are written "NaN", "Infinity" and "-Infinity"; negative zero is written "0".
struct NumberFormat {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";

  // "." and ",".
  static const NumberFormat& Invariant();
  // The form numbers shown to the player use. Main thread only.
  static const NumberFormat& Current();
  static void SetCurrent(NumberFormat format);

  // General form with up to `precision` significant digits (1..17): no trailing zeros, no group
  // separators, exponent form ("1E+20", "1.5E-05") when the exponent is below -4 or not below
  // `precision`. 15 digits for doubles and 7 for floats are the default conversions.
  std::string FormatGeneral(double value, int precision) const;
  void AppendGeneral(std::string& out, double value, int precision) const;

  // Whole number with group separators ("1,234"); midpoints round away from zero (2.5 -> "3").
  std::string FormatN0(double value) const;
  void AppendN0(std::string& out, double value) const;

  // Reads a number written in general form under any of our formats: '.' or ',' as the decimal
  // point (at most one of them), an optional sign and exponent, surrounding spaces allowed.
  // Nothing for any other text and for values that are not finite.
  static std::optional<double> ParseDouble(std::string_view text);
};

}  // namespace game
