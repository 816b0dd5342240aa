/*
 * Converts a cached file's record to JSON and back, accepting only complete, well-typed records.
 * Parse ends with IsSafeExtension because the extension is later appended to a cache path, where
 * files are moved and deleted.
 */
#include "framework/assets/AssetMetadata.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Halvora::Assets {
namespace {

constexpr std::size_t kMaxExtensionLength = 16;

// Spelled out because std::isalnum depends on the locale and is undefined for negative char
// values.
bool IsAsciiAlphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string AssetMetadata::ToJson() const {
  const nlohmann::json record{
      {"fileVersion", fileVersion}, {"mimeType", mimeType}, {"fileExtension", fileExtension}};
  // The replace handler substitutes invalid UTF-8, where the default one would throw.
  return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<AssetMetadata> AssetMetadata::Parse(std::string_view text) {
  // With exceptions off, bad JSON yields a discarded value, which is not an object.
  const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (!record.is_object()) return std::nullopt;
  const auto version = record.find("fileVersion");
  const auto mimeType = record.find("mimeType");
  const auto extension = record.find("fileExtension");
  if (version == record.end() || !version->is_number_unsigned()) return std::nullopt;
  if (mimeType == record.end() || !mimeType->is_string()) return std::nullopt;
  if (extension == record.end() || !extension->is_string()) return std::nullopt;
  const auto number = version->get<std::uint64_t>();
  // Checked at 64 bits: 4294967296 is refused here, where a direct cast would wrap it to 0.
  if (number > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  AssetMetadata metadata;
  metadata.fileVersion = static_cast<std::uint32_t>(number);
  metadata.mimeType = mimeType->get<std::string>();
  metadata.fileExtension = extension->get<std::string>();
  if (!IsSafeExtension(metadata.fileExtension)) return std::nullopt;
  return metadata;
}

bool AssetMetadata::IsSafeExtension(std::string_view extension) {
  if (extension.empty()) return true;
  if (extension.size() < 2 || extension.size() > kMaxExtensionLength || extension[0] != '.')
    return false;
  for (char c : extension.substr(1)) {
    if (!IsAsciiAlphanumeric(c)) return false;
  }
  // Passes the character test, yet would name the record itself.
  return extension != ".meta";
}

}  // namespace Halvora::Assets
