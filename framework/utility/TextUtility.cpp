/*
 * Changes the case of UTF-8 text and detects right-to-left characters with ICU. Case conversions
 * go through icu::UnicodeString, which is changed in place and turned back into UTF-8; ToCase
 * picks the conversion from the format. Sentence case instead trims the text, splits it at the
 * delimiter and rebuilds it part by part from views into the caller's text. The two direction
 * tests share one range and bidi-class check but treat invalid bytes differently: the whole-text
 * test throws, the single-position test returns false.
 */
#include "framework/utility/TextUtility.h"

#include <fmt/format.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <stdexcept>
#include <vector>

#include "framework/utility/ArgumentOutOfRange.h"
#include "framework/utility/Utf8CodePoints.h"

namespace Halvora::Utility {
namespace {

constexpr UChar32 kFirstRightToLeft = 0x05BE;
constexpr UChar32 kLastRightToLeft = 0x10B7F;

// An empty culture means ICU's default locale. A tag that ICU rejects gives the root locale, so
// casing falls back to language-neutral rules instead of failing.
icu::Locale CultureLocale(std::string_view culture) {
  if (culture.empty()) return icu::Locale::getDefault();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(
      icu::StringPiece(culture.data(), static_cast<int32_t>(culture.size())), status);
  return U_FAILURE(status) ? icu::Locale::getRoot() : locale;
}

icu::UnicodeString FromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// The range check, inclusive at both ends, spares most texts the bidi look-up. It also decides the
// result: a right-to-left character outside the range does not count.
bool IsRightToLeft(UChar32 codePoint) {
  if (codePoint < kFirstRightToLeft || codePoint > kLastRightToLeft) return false;
  const UCharDirection direction = u_charDirection(codePoint);
  return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

// DecodeUtf8 gives a negative value for invalid bytes. They count as non-white, so trimming stops
// at them and keeps them.
bool IsWhiteSpace(UChar32 c) { return c >= 0 && u_isUWhiteSpace(c); }

// Works on whole code points, so multi-byte white space is removed too. The result is a view into
// `text` and must not outlive it. For "  ab " the loops stop at first = 2 and last = 4, leaving
// "ab".
std::string_view Trim(std::string_view text) {
  const std::vector<CodePoint> points = DecodeUtf8(text);
  std::size_t first = 0;
  while (first < points.size() && IsWhiteSpace(points[first].value)) ++first;
  std::size_t last = points.size();
  while (last > first && IsWhiteSpace(points[last - 1].value)) --last;
  if (first == last) return {};
  const char* begin = points[first].bytes.data();
  const char* end = points[last - 1].bytes.data() + points[last - 1].bytes.size();
  return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

std::string EncodeUtf8(char32_t c) {
  std::string out;
  icu::UnicodeString(static_cast<UChar32>(c)).toUTF8String(out);
  return out;
}

// Keeps empty parts: "a..b" split at "." gives "a", "" and "b", and a trailing delimiter gives a
// final empty part. The delimiter must not be empty, because `start` would then stop advancing and
// the loop would not end.
std::vector<std::string_view> Split(std::string_view text, std::string_view delimiter) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t found = text.find(delimiter, start);
    if (found == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, found - start));
    start = found + delimiter.size();
  }
}

// Appends one sentence: leading white space kept, its first other character upper-cased, the
// rest lower-cased. An empty or all-white part adds nothing.
void AppendSentence(std::string& out, std::string_view part, const icu::Locale& locale) {
  const std::vector<CodePoint> points = DecodeUtf8(part);
  std::size_t first = 0;
  while (first < points.size() && IsWhiteSpace(points[first].value)) ++first;
  if (first == points.size()) return;
  // The subtraction is valid because the decoded slices point into `part` itself.
  const std::size_t leadBytes = static_cast<std::size_t>(points[first].bytes.data() - part.data());
  out += part.substr(0, leadBytes);
  // Upper-casing can change the length: "ß" becomes "SS". The head is therefore converted as its
  // own string and not replaced in place.
  icu::UnicodeString head = FromUtf8(points[first].bytes);
  out += ToUtf8(head.toUpper(locale));
  // Converted in one piece, because some lower-case rules, such as the one for the Greek final
  // sigma, depend on neighbouring letters.
  icu::UnicodeString rest = FromUtf8(part.substr(leadBytes + points[first].bytes.size()));
  out += ToUtf8(rest.toLower(locale));
}

// Bytes are written without leading zeros, so a line feed appears as "A". The spaces keep the
// bytes apart.
std::string HexDump(std::string_view text) {
  std::string out;
  for (unsigned char byte : text) {
    if (!out.empty()) out += ' ';
    out += fmt::format("{:X}", byte);
  }
  return out;
}

}  // namespace

std::string TextUtility::ToUpper(std::string_view item, std::string_view culture) {
  icu::UnicodeString text = FromUtf8(item);
  return ToUtf8(text.toUpper(CultureLocale(culture)));
}

std::string TextUtility::ToLower(std::string_view item, std::string_view culture) {
  icu::UnicodeString text = FromUtf8(item);
  return ToUtf8(text.toLower(CultureLocale(culture)));
}

std::string TextUtility::ToCase(std::string_view item, TextCaseFormat format,
                                std::string_view culture) {
  switch (format) {
    case TextCaseFormat::Raw:
      return std::string(item);
    case TextCaseFormat::UpperCase:
      return ToUpper(item, culture);
    case TextCaseFormat::LowerCase:
      return ToLower(item, culture);
    case TextCaseFormat::SentenceCase:
      return ToSentenceCase(item, U'.', culture);
    case TextCaseFormat::TitleCase:
      return ToTitleCase(item, culture);
  }
  throw ArgumentOutOfRange("format", "Unsupported TextCaseFormat");
}

std::string TextUtility::ToSentenceCase(std::string_view item, char32_t delimiter,
                                        std::string_view culture) {
  if (item.empty()) return {};
  const std::string_view trimmed = Trim(item);
  if (trimmed.empty()) return {};
  const icu::Locale locale = CultureLocale(culture);
  const std::string delimiterText = EncodeUtf8(delimiter);
  const bool endsWithDelimiter = trimmed.ends_with(delimiterText);
  const std::vector<std::string_view> parts = Split(trimmed, delimiterText);
  // A text that ends with the delimiter splits into one extra empty part, which is dropped here.
  // "a. b." gives "a", " b" and "", so two parts are processed, each followed by a delimiter: "A.
  // B.". For "a. b" both parts are processed but only the first gets a delimiter: "A. B".
  const std::size_t processed = parts.size() - (endsWithDelimiter ? 1 : 0);
  std::string out;
  out.reserve(trimmed.size());
  for (std::size_t i = 0; i < processed; ++i) {
    AppendSentence(out, parts[i], locale);
    if (endsWithDelimiter || i + 1 < parts.size()) out += delimiterText;
  }
  return out;
}

std::string TextUtility::ToTitleCase(std::string_view item, std::string_view culture) {
  icu::UnicodeString text = FromUtf8(item);
  // Both steps change `text` in place, so title-casing works on the lower-cased string. The null
  // iterator below lets ICU supply its own word iterator for the given locale.
  text.toLower(CultureLocale(culture));
  // Word boundaries and title-casing follow the current culture.
  text.toTitle(nullptr, icu::Locale::getDefault());
  return ToUtf8(text);
}

bool TextUtility::IsAnyCharacterRightToLeft(std::string_view text) {
  if (text.empty()) return false;
  std::size_t offset = 0;
  for (const CodePoint& point : DecodeUtf8(text)) {
    // The scan returns at the first right-to-left character, so an invalid sequence throws only
    // when it comes before one. `offset` counts the bytes already passed: after a two-byte "é", a
    // bad byte is reported at offset 2.
    if (point.value < 0) {
      throw std::runtime_error("Exception in Right-To-Left text validation.\nOriginal string:\n" +
                               std::string(text) + "\nHex string dump:\n" + HexDump(text) +
                               "\nInner exception:\n" +
                               fmt::format("Invalid UTF-8 sequence at byte offset {}.", offset));
    }
    if (IsRightToLeft(point.value)) return true;
    offset += point.bytes.size();
  }
  return false;
}

bool TextUtility::IsCharacterRAndAlCat(std::string_view text, std::size_t positionInText) {
  if (text.empty() || positionInText >= text.size()) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  auto pos = static_cast<int32_t>(positionInText);
  UChar32 c = 0;
  // U8_NEXT advances only the local `pos` and sets `c` negative when no valid code point starts
  // there. For the two bytes of U+05D0, position 0 gives true and position 1, inside the
  // character, gives false.
  U8_NEXT(bytes, pos, static_cast<int32_t>(text.size()), c);
  return c >= 0 && IsRightToLeft(c);
}

std::string TextUtility::GetNonWrappedVisualStringFromBdiString(std::string_view text,
                                                                bool rightToLeft,
                                                                TextCaseFormat caseFormat,
                                                                std::string_view culture) {
  (void)rightToLeft;
  return ToCase(text, caseFormat, culture);
}

}  // namespace Halvora::Utility
