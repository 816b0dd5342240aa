#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/utility/TextCaseFormat.h"

namespace Halvora::Utility {

// Case conversion and right-to-left detection for display texts, with the case rules of a
// culture (ICU; "tr-TR", "en-US", ...; empty means the current culture). Texts are UTF-8.
// Stateless; any thread.
class TextUtility {
 public:
  // Throws ArgumentOutOfRange("format", "Unsupported TextCaseFormat") for a value outside the
  // enumeration.
  static std::string ToCase(std::string_view item, TextCaseFormat format,
                            std::string_view culture = {});

  // Each sentence (part between delimiters) starts with an upper-case letter, the rest is
  // lower-case; white space after a delimiter is kept, the text is trimmed.
  static std::string ToSentenceCase(std::string_view item, char32_t delimiter = U'.',
                                    std::string_view culture = {});
  // Lower-cases with `culture`, then upper-cases each word's first letter with the current
  // culture's title-casing.
  static std::string ToTitleCase(std::string_view item, std::string_view culture = {});

  static std::string ToUpper(std::string_view item, std::string_view culture = {});
  static std::string ToLower(std::string_view item, std::string_view culture = {});

  // Whether any code point is a strong right-to-left character (bidi class R or AL, counted
  // from U+05BE to U+10B7F). Throws std::runtime_error for text that is not valid UTF-8.
  static bool IsAnyCharacterRightToLeft(std::string_view text);
  // The same test for the code point starting at byte `positionInText`; false for an empty text,
  // a position outside it or a byte that starts no valid code point.
  static bool IsCharacterRAndAlCat(std::string_view text, std::size_t positionInText);

  // The text in the case format; texts are not reordered, so `rightToLeft` has no effect.
  static std::string GetNonWrappedVisualStringFromBdiString(std::string_view text, bool rightToLeft,
                                                            TextCaseFormat caseFormat,
                                                            std::string_view culture = {});
};

}  // namespace Halvora::Utility
