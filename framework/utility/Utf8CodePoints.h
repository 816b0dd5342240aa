#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Halvora::Utility {

// One decoded code point with its UTF-8 bytes; invalid bytes decode to a negative value.
struct CodePoint {
  std::int32_t value;
  std::string_view bytes;
};

// The text as code points, in order. The views point into `text`.
std::vector<CodePoint> DecodeUtf8(std::string_view text);

}  // namespace Halvora::Utility
