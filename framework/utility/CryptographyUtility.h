#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Halvora::Utility {

// Digests. MD5 identifies content; it is not a security check (never use it to trust a
// download). Stateless; any thread.
class CryptographyUtility {
 public:
  // MD5 of the text's UTF-8 bytes, as 32 lower-case hexadecimal digits.
  static std::string MD5(std::string_view input);
  static std::string MD5(std::span<const std::uint8_t> data);
};

}  // namespace Halvora::Utility
