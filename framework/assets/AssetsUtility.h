#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/assets/AssetMetadata.h"

namespace Halvora::Assets {

struct AssetsResource;
struct AssetsResourceVariant;

// The cache paths of named and temporary resources, and server addresses. Paths are relative to
// the cache's storage root and use '/'. Stateless; any thread except where a record is read.
class AssetsUtility {
 public:
  // Longest file name derived from an address; longer names are cut (the hash keeps them apart).
  static constexpr std::size_t kMaxDerivedNameLength = 96;
  static constexpr std::size_t kMaxIdentifierLength = 128;

  // "AssetBundles" / relativePath, after leading separators of either kind are removed.
  static std::string GetFilePathInCache(std::string_view relativePath);
  // "AssetBundles" / resource identifier [/ variant identifier]. Throws std::invalid_argument
  // when an identifier cannot be a file name (see IsSafeIdentifier).
  static std::string GetVariantCachePath(const AssetsResource& resource,
                                         const AssetsResourceVariant& variant);
  // "AssetBundles" / serverRelativePath, or nothing when that path would leave the folder.
  static std::optional<std::string> GetLegacyCachePath(const AssetsResourceVariant& variant);

  // baseUri without trailing '/', then '/', then relativeUri without leading '/'. Throws
  // std::invalid_argument "Server url cannot be empty." for an empty baseUri.
  static std::string CombineUri(std::string_view baseUri, std::string_view relativeUri);

  // The path a temporary resource is saved under: "Temp/" + N + "_" + |hash of the url|, where N
  // is the address's last path segment without its extension, made safe (see SafeFileName).
  static std::string GetTemporaryCachePathStem(std::string_view url);
  // The stem plus the recorded extension when a readable record exists (it is then returned in
  // `metadata`); otherwise the stem, and `metadata` is empty. Main thread.
  static std::string GetTemporaryCachePathForUrl(std::string_view url,
                                                 std::optional<AssetMetadata>& metadata);

  // The stable 32-bit hash of a text, over its UTF-16 code units (the text is UTF-8).
  static std::int32_t HashText(std::string_view utf8);
  // The last path segment of an address (no query or fragment), without its extension.
  static std::string LastSegmentWithoutExtension(std::string_view url);
  // Letters, digits, '.', '_' and '-' stay; every other byte becomes '_', as do the names "."
  // and ".."; the result is at most kMaxDerivedNameLength long. Ordinary names are unchanged.
  static std::string SafeFileName(std::string_view name);
  // Non-empty, at most kMaxIdentifierLength long, no separator or NUL, not "." or "..".
  static bool IsSafeIdentifier(std::string_view identifier);
};

}  // namespace Halvora::Assets
