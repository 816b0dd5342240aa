#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/economy/NumberFormat.h"

namespace game {

// The large-number formatter: amounts of 1000 and more are shown scaled by the largest
// thousands factor they reach, with that factor's suffix ("1.23k", "1.5M"). Stateless.
class Currency {
 public:
  Currency() = delete;

  // The suffix at position i stands for the factor 10^(3 * (i + 1)): "k" 10^3 ... "Nod" 10^60.
  static constexpr std::array<std::string_view, 20> suffixes = {
      "k",  "M",  "B",  "T",  "Qd",  "Qi",  "Sx",  "Sp",  "Oc",  "No",
      "Dc", "Ud", "Dd", "Td", "Qud", "Qid", "Sxd", "Spd", "Ocd", "Nod"};

  // The suffix of the largest factor `value` reaches; empty below 1000, for negative values and
  // for NaN.
  static std::string_view GetSuffix(double value);
  // The factor of a suffix; 1 for any other text, the empty one included.
  static double GetSuffixMultiplier(std::string_view suffix);

  // From 1000 on: `value` divided by its factor, rounded to `decimalPlaces` decimals with ties to
  // even, written in the general form and followed by the suffix (1234 -> "1.23k", 999999 ->
  // "1000k": rounding comes after the suffix is chosen). Below 1000 and for negative values: the
  // whole number with group separators ("999", "-1,500"). `useSymbol` puts "$" in front.
  // Separators come from NumberFormat::Current(), or from `format`.
  static std::string Format(double value, double decimalPlaces, bool useSymbol);
  static std::string Format(double value, double decimalPlaces, bool useSymbol,
                            const NumberFormat& format);
};

}  // namespace game
