/*
 * Checks how amounts are shown to the player and how numbers are written as text and read back.
 * From 1000 up, Format picks a suffix from the unrounded amount, divides by the suffix's factor,
 * rounds ties to even and writes the general form. Smaller and negative amounts become grouped
 * whole numbers without a suffix. The separators come from the NumberFormat passed in or, failing
 * that, from a shared current one. ParseDouble takes either decimal separator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/economy/Currency.h"
#include "game/economy/NumberFormat.h"

namespace game {
namespace {

const NumberFormat kComma{",", "."};  // a locale that swaps the two separators

struct FormatCase {
  double value;
  // A double because fractional precisions are accepted; the sweep further down also passes 1.5.
  double decimalPlaces;
  bool useSymbol;
  const char* expected;
};

TEST(CurrencyTest, FormatsTheTable) {
  // With 2 places the scaled amount is rounded in hundredths: 1005 is 100.5 hundredths of a k and
  // goes to 100, shown as "1k", while 1015 is 101.5 and goes to 102, shown as "1.02k". Trailing
  // zeros are dropped.
  const std::vector<FormatCase> cases = {
      {999, 2, false, "999"},
      {1234, 2, false, "1.23k"},
      {1500000, 2, false, "1.5M"},
      {1000000, 2, false, "1M"},
      {999999, 2, false, "1000k"},  // the suffix is chosen before rounding
      {2500, 0, false, "2k"},       // ties to even
      {3500, 0, false, "4k"},
      {1005, 2, false, "1k"},
      {1015, 2, false, "1.02k"},
      {1025, 2, false, "1.02k"},
      {1000, 2, true, "$1k"},
      {0, 2, true, "$0"},
      {123456, 1, false, "123.5k"},
      {987654321, 3, false, "987.654M"},
      {1e63, 2, false, "1000Nod"},   // above the last factor the number just grows
      {1e80, 2, false, "1E+20Nod"},  // and turns to the exponent form past 15 digits
      // Below 1000: whole numbers, midpoints away from zero.
      {999.4, 2, false, "999"},
      {999.5, 2, false, "1,000"},
      {999.6, 2, false, "1,000"},
      {0.5, 2, false, "1"},
      {2.5, 2, false, "3"},
      {0.2, 2, true, "$0"},
      // Negative values never take a suffix.
      {-0.4, 2, false, "0"},
      {-2.5, 2, false, "-3"},
      {-1500, 2, false, "-1,500"},
      {-1234567.8, 2, true, "$-1,234,568"},
      {-1e20, 2, false, "-100,000,000,000,000,000,000"},
      {std::numeric_limits<double>::quiet_NaN(), 2, false, "NaN"},
      {std::numeric_limits<double>::infinity(), 2, false, "Infinity"},
      {-std::numeric_limits<double>::infinity(), 2, true, "$-Infinity"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(Currency::Format(c.value, c.decimalPlaces, c.useSymbol, NumberFormat::Invariant()),
              c.expected)
        << c.value << " with " << c.decimalPlaces << " places";
  }
}

// At every factor the suffix changes; just below it the previous suffix shows 1000 of its unit.
TEST(CurrencyTest, SwitchesSuffixExactlyAtEveryFactor) {
  const NumberFormat& invariant = NumberFormat::Invariant();
  for (std::size_t i = 0; i < Currency::suffixes.size(); ++i) {
    const std::string suffix(Currency::suffixes[i]);
    const double factor = Currency::GetSuffixMultiplier(suffix);
    // The suffix at index i stands for 10 to the power 3(i + 1), so "k" at index 0 is 1e3. The
    // comparison is exact, so the factors must be the nearest doubles.
    EXPECT_EQ(factor, std::pow(10.0, 3.0 * static_cast<double>(i + 1))) << suffix;
    // The largest double below the factor: it still gets the previous suffix, yet rounds to 1000
    // of that unit.
    const double below = std::nextafter(factor, 0.0);
    // Below the first factor there is no suffix, so the whole-number form with its group separator
    // applies. Suffixed amounts are not grouped, as in "1000k".
    const std::string belowText =
        i == 0 ? "1,000" : "1000" + std::string(Currency::suffixes[i - 1]);

    EXPECT_EQ(Currency::GetSuffix(factor), suffix);
    EXPECT_EQ(Currency::GetSuffix(below), i == 0 ? "" : Currency::suffixes[i - 1]);
    EXPECT_EQ(Currency::Format(factor, 2, false, invariant), "1" + suffix);
    EXPECT_EQ(Currency::Format(below, 2, false, invariant), belowText) << suffix;
    EXPECT_EQ(Currency::Format(factor * 1.5, 2, false, invariant), "1.5" + suffix);
    // 999.994 is 99999.4 hundredths and rounds down to 99999, so it stays just under 1000 of the
    // unit.
    EXPECT_EQ(Currency::Format(factor * 999.994, 2, false, invariant), "999.99" + suffix);
  }
}

// The formatting steps, spelled out slowly with the standard library, against the fast formatter
// over a spread of amounts and precisions.
TEST(CurrencyTest, AgreesWithTheStepsSpelledOutOverManyAmounts) {
  const NumberFormat& invariant = NumberFormat::Invariant();
  // A fixed start value makes each run check the same amounts. The multiplication below wraps
  // around, which is defined for unsigned integers.
  std::uint64_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits become a fraction from 0 up to but not including 1, so the exponent runs
    // from 3 to just under 67. Every amount thus takes a suffix, and the largest go past the last
    // factor, 1e60.
    const double exponent = 3.0 + static_cast<double>(state >> 11) * 0x1.0p-53 * 64.0;
    const double value = std::round(std::pow(10.0, exponent));
    const double decimalPlaces = std::vector<double>{0, 1, 2, 3, 6, 1.5}[i % 6];
    const double factor = Currency::GetSuffixMultiplier(Currency::GetSuffix(value));
    const double places = std::pow(10.0, decimalPlaces);
    // Dividing by factor / places can differ in the last bit from multiplying by places, and that
    // is enough to move a tie. For 2500 with 0 places this is 2500 / 1000 = 2.5, which goes to 2.
    const double rounded = std::nearbyint(value / (factor / places));  // ties to even
    const std::string expected =
        invariant.FormatGeneral(rounded / places, 15) + std::string(Currency::GetSuffix(value));
    // ASSERT stops at the first mismatch instead of reporting up to 20000 of them.
    ASSERT_EQ(Currency::Format(value, decimalPlaces, false, invariant), expected)
        << value << " with " << decimalPlaces << " places";
  }
}

TEST(CurrencyTest, SuffixLookups) {
  EXPECT_EQ(Currency::GetSuffix(999.999), "");
  EXPECT_EQ(Currency::GetSuffix(1000), "k");
  EXPECT_EQ(Currency::GetSuffix(-5000), "");
  // Amounts past the last factor keep the last suffix.
  EXPECT_EQ(Currency::GetSuffix(1e70), "Nod");
  EXPECT_EQ(Currency::GetSuffix(std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(Currency::GetSuffixMultiplier("Qd"), 1e15);
  EXPECT_EQ(Currency::GetSuffixMultiplier("Nod"), 1e60);
  // Text that is not a suffix gives 1, which leaves an amount unscaled. Case matters: "Qd" is a
  // suffix and "qd" is not.
  EXPECT_EQ(Currency::GetSuffixMultiplier(""), 1.0);
  EXPECT_EQ(Currency::GetSuffixMultiplier("qd"), 1.0);
}

TEST(CurrencyTest, UsesTheInjectedSeparators) {
  EXPECT_EQ(Currency::Format(1234, 2, false, kComma), "1,23k");
  EXPECT_EQ(Currency::Format(-1500, 2, false, kComma), "-1.500");
  EXPECT_EQ(Currency::Format(1e80, 2, false, kComma), "1E+20Nod");
  // 1.5e80 / 1e60 = 1.5e20, so the injected decimal separator appears in the exponent form too.
  EXPECT_EQ(Currency::Format(1.5e80, 2, false, kComma), "1,5E+20Nod");

  EXPECT_EQ(Currency::Format(1234, 2, false), "1.23k") << "invariant until a locale is set";
  NumberFormat::SetCurrent(kComma);
  EXPECT_EQ(Currency::Format(1234, 2, false), "1,23k");
  // The current format is shared, so it is put back for later tests. The check above is an EXPECT,
  // so a failure there does not skip this line.
  NumberFormat::SetCurrent(NumberFormat::Invariant());
}

TEST(NumberFormatTest, WritesTheGeneralForm) {
  struct Case {
    double value;
    int precision;
    const char* expected;
  };
  // The exponent form starts once a number needs more whole digits than the precision:
  // 999999999999999 has 15 and stays plain, while 1e15 has 16. For small numbers the change lies
  // between 0.0001 and 0.00001. Rounding to 15 digits also turns 0.1 + 0.2 into "0.3", and
  // negative zero loses its sign.
  const std::vector<Case> cases = {
      {0.0, 15, "0"},
      {-0.0, 15, "0"},
      {150, 15, "150"},
      {-150, 15, "-150"},
      {1.5, 15, "1.5"},
      {0.1 + 0.2, 15, "0.3"},
      {123456789012345, 15, "123456789012345"},
      {999999999999999, 15, "999999999999999"},
      {1e15, 15, "1E+15"},
      {1e20, 15, "1E+20"},
      {12345678901234567.0, 15, "1.23456789012346E+16"},
      {0.0001, 15, "0.0001"},
      {0.00001, 15, "1E-05"},
      {100.0f, 7, "100"},
      {0.1f, 7, "0.1"},
      {100.0f / 3.0f, 7, "33.33333"},
      {1e7f, 7, "1E+07"},
      {std::numeric_limits<double>::quiet_NaN(), 15, "NaN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberFormat::Invariant().FormatGeneral(c.value, c.precision), c.expected);
  }
  EXPECT_EQ(kComma.FormatGeneral(1.5e20, 15), "1,5E+20");
}

TEST(NumberFormatTest, ParsesEitherDecimalPoint) {
  struct Case {
    const char* text;
    double expected;
  };
  const std::vector<Case> numbers = {
      {"0", 0},
      {"150", 150},
      {"-3", -3},
      {"+7", 7},
      {"1.5", 1.5},
      {"1,5", 1.5},
      {"1E+20", 1e20},
      {"1,5E+20", 1.5e20},
      {"1e-05", 1e-05},
      {" 42\n", 42},
      {"123456789012345", 123456789012345},
  };
  for (const Case& c : numbers) {
    const auto parsed = NumberFormat::ParseDouble(c.text);
    // Must be an ASSERT, because the next line reads the optional's value.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
  }
  // The whole text must be one finite decimal number. Grouped text such as "1,234.5" is refused,
  // and so is "NaN", although FormatGeneral can write it.
  for (const char* text : {"", " ", "abc", "12abc", "1,234.5", "1.2.3", "+-1", "--1", "1E", "inf",
                           "Infinity", "NaN", "1e999", "0x10"}) {
    EXPECT_FALSE(NumberFormat::ParseDouble(text).has_value()) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace game
