#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Halvora::Assets {

// The record kept beside each cached file (its ".meta" file): the version it was downloaded
// for, the content type the server reported and the extension the file was given.
struct AssetMetadata {
  std::uint32_t fileVersion = 0;
  std::string mimeType;
  std::string fileExtension;

  bool operator==(const AssetMetadata&) const = default;

  // The record as compact JSON with the members "fileVersion", "mimeType", "fileExtension".
  std::string ToJson() const;
  // Nothing when the text is not such a record: invalid or truncated JSON, a missing member, a
  // member of the wrong type, a version outside 32 bits, or an extension that could name another
  // file (see IsSafeExtension). Never throws.
  static std::optional<AssetMetadata> Parse(std::string_view text);

  // Empty, or a dot followed by 1 to 15 letters and digits: appended to a cache path it can never
  // leave the folder or name another record.
  static bool IsSafeExtension(std::string_view extension);
};

}  // namespace Halvora::Assets
