/*
 * Checks casing by culture, detection of right-to-left characters and MD5 digests, mostly with
 * tables of inputs and expected outputs whose loops print the input that failed. Failures are
 * checked by catching the exception and comparing its message, since callers get their diagnosis
 * from that text.
 */
#include <gtest/gtest.h>

#include "framework/utility/ArgumentOutOfRange.h"
#include "framework/utility/CryptographyUtility.h"
#include "framework/utility/TextUtility.h"

namespace Halvora::Utility {
namespace {

TEST(TextUtilityTest, SentenceCase) {
  // The first letter of the text and of each part after the separator is raised and the rest
  // lowered. No space is needed after the separator, so "a..b" becomes "A..B". Outer blanks are
  // trimmed, which leaves nothing of a text made only of blanks.
  struct Case {
    const char* input;
    const char* expected;
  } cases[] = {
      {"hello WORLD. HOW are you.", "Hello world. How are you."},
      {"no final DOT", "No final dot"},
      {"a..b", "A..B"},
      {"   ", ""},
      {"", ""},
      {"  padded TEXT.  ", "Padded text."},
      {"élan. ÉTÉ.", "Élan. Été."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextUtility::ToSentenceCase(c.input, U'.', "en-US"), c.expected) << c.input;
  }
  EXPECT_EQ(TextUtility::ToSentenceCase("one! TWO", U'!', "en-US"), "One! Two");
}

TEST(TextUtilityTest, CaseFormatsFollowTheCulture) {
  // Turkish pairs i with İ and ı with I, so the same input gives different capitals under tr-TR
  // and en-US. The result can also grow: the six letters of "straße" become the seven of
  // "STRASSE".
  struct Case {
    const char* input;
    TextCaseFormat format;
    const char* culture;
    const char* expected;
  } cases[] = {
      {"istanbul", TextCaseFormat::UpperCase, "tr-TR", "İSTANBUL"},
      {"istanbul", TextCaseFormat::UpperCase, "en-US", "ISTANBUL"},
      {"IRMAK", TextCaseFormat::LowerCase, "tr-TR", "ırmak"},
      {"straße", TextCaseFormat::UpperCase, "de-DE", "STRASSE"},
      {"MiXeD", TextCaseFormat::Raw, "en-US", "MiXeD"},
      {"the QUICK fox", TextCaseFormat::TitleCase, "en-US", "The Quick Fox"},
      {"first. SECOND", TextCaseFormat::SentenceCase, "en-US", "First. Second"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextUtility::ToCase(c.input, c.format, c.culture), c.expected) << c.input;
  }
  EXPECT_EQ(TextUtility::GetNonWrappedVisualStringFromBdiString("abc", true,
                                                                TextCaseFormat::UpperCase, "en-US"),
            "ABC");
  try {
    (void)TextUtility::ToCase("x", static_cast<TextCaseFormat>(9));
    // Reached only if nothing was thrown. Without it the test would pass when the bad format is
    // accepted.
    FAIL() << "an unsupported format was accepted";
  } catch (const ArgumentOutOfRange& error) {
    EXPECT_EQ(error.paramName(), "format");
    EXPECT_STREQ(error.what(), "Unsupported TextCaseFormat");
  }
}

TEST(TextUtilityTest, RightToLeftDetection) {
  // One character inside the counted span is enough, wherever it stands in the text. Characters
  // outside the span do not count, even if their script runs right to left.
  struct Case {
    const char* text;
    bool expected;
  } cases[] = {
      {"\u05D0", true},       // Hebrew alef
      {"abc \u0627", true},   // Arabic alef (AL)
      {"\u05BD", false},      // below the counted span
      {"\U0001E900", false},  // Adlam: right-to-left but above the span
      {"abc", false},        {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextUtility::IsAnyCharacterRightToLeft(c.text), c.expected) << c.text;
  }
  // Positions are byte offsets into UTF-8: the letter a is byte 0 and the alef takes bytes 1 and
  // 2, so only offset 1 starts it. An offset into an empty text gives false.
  EXPECT_TRUE(TextUtility::IsCharacterRAndAlCat("a\u05D0", 1));
  EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat("a\u05D0", 0));
  EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat("a\u05D0", 2));  // inside the code point
  EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat("", 0));
}

TEST(TextUtilityTest, InvalidTextInRightToLeftDetectionNamesTheTextAndItsBytes) {
  try {
    (void)TextUtility::IsAnyCharacterRightToLeft("ab\xC3");
    FAIL() << "a truncated sequence was accepted";
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    // Searching backwards from position 0 makes this a prefix test, which leaves the wording of
    // the inner exception open. The dump lists the bytes as they came, including the C3 that lacks
    // its second byte.
    EXPECT_EQ(message.rfind("Exception in Right-To-Left text validation.\nOriginal string:\nab\xC3"
                            "\nHex string dump:\n61 62 C3\nInner exception:\n",
                            0),
              0u)
        << message;
  }
}

// An MD5 digest has 128 bits, hence 32 hex digits for any input, the empty one included.
TEST(CryptographyUtilityTest, Md5DigestsAsLowerCaseHex) {
  struct Case {
    const char* input;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"é", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
  };
  for (const Case& c : cases) EXPECT_EQ(CryptographyUtility::MD5(c.input), c.digest) << c.input;
}

}  // namespace
}  // namespace Halvora::Utility
