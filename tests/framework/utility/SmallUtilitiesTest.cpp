/*
 * Tests small independent helpers: shuffling and random picks, named stopwatches, the choice of a
 * font that covers a text, glyph coverage read from a font file, and the lookup of a preferred
 * sheet. Where a log line is part of the behaviour, a capturing console counts its occurrences.
 * The stopwatches need a test world, and the default font is shared state that its test clears at
 * the end.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "framework/utility/Font.h"
#include "framework/utility/FontUtility.h"
#include "framework/utility/GoogleSheetsCache.h"
#include "framework/utility/ListExtensions.h"
#include "framework/utility/Performance.h"
#include "platform/engine/Console.h"
#include "platform/engine/Random.h"
#include "tests/support/TestWorld.h"

namespace Halvora::Utility {
namespace {

TEST(ListExtensionsTest, ShuffleOfThreeItemsIsUniformOverTheSixPermutations) {
  // The fixed seed makes every run draw the same numbers, so the statistical check below cannot
  // fail by chance from one run to the next.
  rv::Random random(12345);
  constexpr int kRuns = 60000;
  std::map<std::vector<int>, int> counts;
  for (int run = 0; run < kRuns; ++run) {
    std::vector<int> items{1, 2, 3};
    Shuffle(items, random);
    ++counts[items];
  }
  // The loop below visits only permutations that occurred, so a missing one would add nothing to
  // the sum. It has to be caught here.
  ASSERT_EQ(counts.size(), 6u);
  // 60000 runs over 6 permutations give 10000 each. A count of 10100 adds 100 * 100 / 10000 = 1 to
  // the sum.
  const double expected = kRuns / 6.0;
  double chiSquare = 0.0;
  for (const auto& [permutation, count] : counts) {
    chiSquare += (count - expected) * (count - expected) / expected;
  }
  // 5 degrees of freedom: 20.5 is the 0.999 quantile. A biased shuffle (j drawn from [0, n) or
  // [i + 1, n)) lands in the thousands.
  EXPECT_LT(chiSquare, 20.5);
}

TEST(ListExtensionsTest, PicksFromTheListAndRefusesAnEmptyOne) {
  rv::Random random(7);
  std::vector<int> single{42};
  Shuffle(single, random);
  EXPECT_EQ(single, std::vector<int>{42});
  EXPECT_EQ(RandomItem(single, random), 42);

  std::vector<int> items{1, 2, 3};
  const int removed = RemoveRandomItem(items, random);
  EXPECT_EQ(items.size(), 2u);
  // The items are distinct, so a count of 0 proves that the returned item is the one taken out.
  EXPECT_EQ(std::count(items.begin(), items.end(), removed), 0);

  std::vector<int> empty;
  EXPECT_THROW((void)RandomItem(empty, random), std::out_of_range);
  EXPECT_THROW((void)RemoveRandomItem(empty, random), std::out_of_range);
}

TEST(PerformanceTest, MeasuresOnceAndIgnoresMisuse) {
  rv::test::TestWorld world;  // the stopwatches belong to it
  rv::CapturingConsole& console = world.console;
  Performance::EndExecution("never");
  EXPECT_EQ(console.Count(rv::LogChannel::Info,
                          "The key never already not being currently measured. ignoring"),
            1);
  Performance::StartExecution("load");
  const auto firstStart = Performance::RegisteredExecutions().at("load");
  Performance::StartExecution("load");
  // A second start must not restart the clock: the first start time stays registered.
  EXPECT_EQ(Performance::RegisteredExecutions().at("load"), firstStart);
  EXPECT_EQ(console.Count(rv::LogChannel::Info, "The key load already is measured. ignoring"), 1);
  Performance::EndExecution("load");
  EXPECT_FALSE(Performance::IsMeasured("load"));
  EXPECT_EQ(console.Count(rv::LogChannel::Info, "Execution of load ended. Measured time: "), 1);
}

TEST(FontUtilityTest, FallsBackOnTheFirstMissingCharacter) {
  rv::CapturingConsole console;
  auto latin = std::make_shared<const Font>(
      "Latin", std::vector<std::pair<char32_t, char32_t>>{{U' ', U'~'}});
  auto fallback =
      std::make_shared<const Font>("Fallback", std::vector<std::pair<char32_t, char32_t>>{});
  FontUtility::SetDefaultFont(fallback);
  // Tab, line breaks, the no-break space and the curly apostrophe lie outside the font's range
  // from space to tilde, yet they must not trigger the fallback.
  EXPECT_EQ(FontUtility::ValidateText(latin, "plain\ttext\r\n\u00A0\u2019"), latin);
  // The fallback font covers nothing itself and is still returned, so it is not checked in turn.
  // The warning gives the code in decimal: E9 is 14 * 16 + 9 = 233.
  EXPECT_EQ(FontUtility::ValidateText(latin, "caf\u00E9"), fallback);
  EXPECT_EQ(console.Count(rv::LogChannel::Warning,
                          "Unsupported character \u00E9 (233) in text \"caf\u00E9\""),
            1);
  EXPECT_EQ(FontUtility::ValidateText(latin, "emoji \U0001F600"), latin);  // beyond the basic plane
  FontUtility::SetDefaultFont(nullptr);
}

TEST(FontUtilityTest, ReadsCoverageFromAFontFile) {
  auto font = Font::LoadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_NE(font, nullptr) << "fonts-dejavu-core is needed";
  EXPECT_TRUE(font->HasGlyph(U'A'));
  EXPECT_TRUE(font->HasGlyph(U'\u00E9'));
  EXPECT_TRUE(font->HasGlyph(U'\u05D0'));   // DejaVu Sans has Hebrew
  EXPECT_FALSE(font->HasGlyph(U'\u4E2D'));  // but no CJK
  const std::uint8_t garbage[] = {0, 1, 0, 0, 0, 9, 1, 2};
  // Data that is no font gives a null pointer, not an exception.
  EXPECT_EQ(Font::FromBytes("garbage", garbage), nullptr);
}

TEST(GoogleSheetsCacheTest, PreferredSheetGuid) {
  GoogleSheetsCache cache;
  cache.preferredSheet = "b";
  EXPECT_EQ(cache.PreferredSheetGuid(), "");
  cache.sheetsNames = std::vector<std::string>{"a", "b", "b"};
  cache.sheetsGuids = std::vector<std::string>{"1", "2", "3"};
  // Names and guids are paired by index, and the first match wins: "b" is found at index 1, which
  // gives "2" and not "3".
  EXPECT_EQ(cache.PreferredSheetGuid(), "2");
  cache.sheetsGuids = std::vector<std::string>{"1"};
  // The name is still found at index 1, but the guid list now has one entry, so the result is
  // empty instead of a read past the end.
  EXPECT_EQ(cache.PreferredSheetGuid(), "");
  cache.preferredSheet = "z";
  EXPECT_EQ(cache.PreferredSheetGuid(), "");
}

}  // namespace
}  // namespace Halvora::Utility
