#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Halvora::CrossPromo {

// SHA-256 of downloaded creatives, to trust a host page only when it matches its catalogue.
class CreativeDigest {
 public:
  // The SHA-256 of the file as 64 lower-case hexadecimal digits; none when it cannot be read.
  static std::optional<std::string> Sha256OfFile(const std::string& path);
  static std::string Sha256(std::string_view data);
  // Whether the file's digest equals `expected` (hexadecimal, any letter case).
  static bool FileMatches(const std::string& path, std::string_view expected);
};

}  // namespace Halvora::CrossPromo
