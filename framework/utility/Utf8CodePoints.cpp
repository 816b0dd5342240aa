/*
 * Splits UTF-8 text into code points, each with a view of its source bytes, so the result must not
 * outlive the text.
 */
#include "framework/utility/Utf8CodePoints.h"

#include <unicode/utf8.h>

namespace Halvora::Utility {

std::vector<CodePoint> DecodeUtf8(std::string_view text) {
  std::vector<CodePoint> out;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t pos = 0;
  while (pos < length) {
    const int32_t start = pos;
    UChar32 c = 0;
    // Advances `pos` by at least one byte, even for an invalid sequence, which gives a negative
    // `c`; the slices therefore cover the text without gaps.
    U8_NEXT(bytes, pos, length, c);
    out.push_back(
        {c, text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(pos - start))});
  }
  return out;
}

}  // namespace Halvora::Utility
