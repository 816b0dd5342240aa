#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Halvora::Utility {

// A font's character coverage, read from the character map of a TrueType/OpenType file.
// Immutable; any thread.
class Font {
 public:
  // Null when the file cannot be read or holds no usable character map.
  static std::shared_ptr<const Font> LoadFile(const std::filesystem::path& path);
  // From the file's bytes; null when they hold no usable character map.
  static std::shared_ptr<const Font> FromBytes(std::string name,
                                               std::span<const std::uint8_t> bytes);
  // A font covering exactly the given inclusive code-point ranges (tests, generated fonts).
  Font(std::string name, std::vector<std::pair<char32_t, char32_t>> ranges);

  const std::string& name() const { return name_; }
  bool HasGlyph(char32_t codePoint) const;

 private:
  std::string name_;
  std::vector<std::pair<char32_t, char32_t>> ranges_;  // sorted, merged, inclusive
};

}  // namespace Halvora::Utility
