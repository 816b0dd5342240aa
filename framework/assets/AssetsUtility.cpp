/*
 * Turns resource identifiers and URLs into file paths under the cache's two folders, and joins
 * server addresses. Named files use their identifiers, which are checked and rejected if unfit as
 * file names. Temporary files use a cleaned-up piece of the URL plus a hash of the whole URL, and
 * their extension comes from the cache record. The hash runs over UTF-16 units, hence the decoder
 * at the top. The functions keep no state between calls.
 */
#include "framework/assets/AssetsUtility.h"

#include <stdexcept>

#include "framework/assets/AssetsResource.h"
#include "framework/assets/Cache.h"

namespace Halvora::Assets {
namespace {

// Lies below 0x10000, so a malformed sequence feeds a single unit to the hash.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes one UTF-8 sequence at `at`, advancing it; malformed input yields U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
  // Plain char may be signed; without the cast a byte such as 0xC3 would be negative and pass the
  // ASCII test below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at++);
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t value = 0;
  // The high bits of the lead byte give the number of continuation bytes, the rest the top bits of
  // the value. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9.
  if ((lead & 0xE0) == 0xC0) {
    length = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3;
    value = lead & 0x07;
  } else
    return kReplacementCharacter;
  for (int i = 0; i < length; ++i) {
    // The offending byte is not consumed, so it starts the next sequence: C3 41 gives U+FFFD and
    // then 'A'.
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return kReplacementCharacter;
    value = (value << 6) | (byte(at++) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms, surrogates and values past the Unicode range. C0 AF decodes to 0x2F,
  // below the 0x80 minimum for two bytes, and is replaced.
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return kReplacementCharacter;
  }
  return value;
}

// The visitor returns false to stop early, even between the halves of a surrogate pair.
template <class Visit>
void ForEachUtf16Unit(std::string_view utf8, Visit visit) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    const char32_t c = DecodeUtf8(utf8, at);
    if (c < 0x10000) {
      if (!visit(static_cast<std::uint16_t>(c))) return;
    } else {
      // U+1F600 gives offset 0xF600, hence the units 0xD83D and 0xDE00.
      const char32_t offset = c - 0x10000;
      if (!visit(static_cast<std::uint16_t>(0xD800 + (offset >> 10)))) return;
      if (!visit(static_cast<std::uint16_t>(0xDC00 + (offset & 0x3FF)))) return;
    }
  }
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string_view StripLeadingSeparators(std::string_view path) {
  while (!path.empty() && IsSeparator(path.front())) path.remove_prefix(1);
  return path;
}

void RequireSafeIdentifier(std::string_view identifier, std::string_view what) {
  if (AssetsUtility::IsSafeIdentifier(identifier)) return;
  throw std::invalid_argument(std::string(what) + " identifier \"" + std::string(identifier) +
                              "\" cannot be used as a file name in the cache.");
}

}  // namespace

// Only strips leading separators; a ".." inside the path passes through, so callers check the
// parts first.
std::string AssetsUtility::GetFilePathInCache(std::string_view relativePath) {
  return std::string(Cache::kResourcesRelativePath) + "/" +
         std::string(StripLeadingSeparators(relativePath));
}

std::string AssetsUtility::GetVariantCachePath(const AssetsResource& resource,
                                               const AssetsResourceVariant& variant) {
  RequireSafeIdentifier(resource.identifier, "Resource");
  if (variant.identifier.empty()) return GetFilePathInCache(resource.identifier);
  RequireSafeIdentifier(variant.identifier, "Variant");
  return GetFilePathInCache(resource.identifier + "/" + variant.identifier);
}

std::optional<std::string> AssetsUtility::GetLegacyCachePath(const AssetsResourceVariant& variant) {
  const std::string_view relative = StripLeadingSeparators(variant.serverRelativePath);
  if (relative.empty()) return std::nullopt;
  std::size_t start = 0;
  // The bound is <= so that a trailing separator is seen: "a/b/" ends with an empty part at start
  // 4 and is refused, while "a/b" leaves the loop with start 4 past its size of 3.
  while (start <= relative.size()) {
    std::size_t end = start;
    while (end < relative.size() && !IsSeparator(relative[end])) ++end;
    const std::string_view part = relative.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string_view::npos) {
      return std::nullopt;
    }
    start = end + 1;
  }
  std::string path = GetFilePathInCache(relative);
  for (char& c : path) c = c == '\\' ? '/' : c;
  return path;
}

std::string AssetsUtility::CombineUri(std::string_view baseUri, std::string_view relativeUri) {
  // Tested before trimming, so a base made up only of slashes is accepted and trims to nothing.
  if (baseUri.empty()) throw std::invalid_argument("Server url cannot be empty.");
  while (!baseUri.empty() && baseUri.back() == '/') baseUri.remove_suffix(1);
  while (!relativeUri.empty() && relativeUri.front() == '/') relativeUri.remove_prefix(1);
  return std::string(baseUri) + "/" + std::string(relativeUri);
}

// Temporary file names on disk contain this value, so any change to the arithmetic makes existing
// files unreachable under their URLs.
std::int32_t AssetsUtility::HashText(std::string_view utf8) {
  // Unsigned arithmetic: the wrap-around is the point, and signed overflow would be undefined.
  std::uint32_t h1 = 5381;
  std::uint32_t h2 = 5381;
  bool first = true;
  ForEachUtf16Unit(utf8, [&](std::uint16_t unit) {
    if (unit == 0) return false;
    // Units alternate between the two halves. For "a", h1 becomes 177573 ^ 97 = 177604 and h2
    // stays 5381.
    if (first)
      h1 = (h1 * 33u) ^ unit;
    else
      h2 = (h2 * 33u) ^ unit;
    first = !first;
    return true;
  });
  return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

std::string AssetsUtility::LastSegmentWithoutExtension(std::string_view url) {
  // Cut the query and fragment first, since they may hold slashes and dots that would mislead the
  // searches below.
  const std::size_t end = url.find_first_of("?#");
  std::string_view path = url.substr(0, end);
  if (const std::size_t scheme = path.find("://"); scheme != std::string_view::npos) {
    path.remove_prefix(scheme + 3);
    const std::size_t slash = path.find('/');
    // With a scheme but no path the result is empty, so the host name is not taken for a file
    // name.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
  }
  const std::size_t lastSlash = path.find_last_of('/');
  std::string_view segment =
      lastSlash == std::string_view::npos ? path : path.substr(lastSlash + 1);
  // Only the last extension goes: "a.tar.gz" becomes "a.tar", and ".png" becomes empty.
  if (const std::size_t dot = segment.find_last_of('.'); dot != std::string_view::npos) {
    segment = segment.substr(0, dot);
  }
  return std::string(segment);
}

std::string AssetsUtility::SafeFileName(std::string_view name) {
  std::string safe;
  safe.reserve(std::min(name.size(), kMaxDerivedNameLength));
  // Works on bytes, so a two-byte character becomes two underscores. Different names can end up
  // equal; the hash in the stem is there to tell them apart.
  for (char c : name.substr(0, kMaxDerivedNameLength)) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
    safe.push_back(kept ? c : '_');
  }
  if (safe == "." || safe == "..") safe.assign(safe.size(), '_');
  return safe;
}

bool AssetsUtility::IsSafeIdentifier(std::string_view identifier) {
  if (identifier.empty() || identifier.size() > kMaxIdentifierLength) return false;
  if (identifier == "." || identifier == "..") return false;
  // The explicit length keeps the zero byte in the set; without it the view would end there and
  // ':' would go unchecked.
  return identifier.find_first_of(std::string_view("/\\\0:", 4)) == std::string_view::npos;
}

std::string AssetsUtility::GetTemporaryCachePathStem(std::string_view url) {
  const std::int32_t hash = HashText(url);
  // |INT32_MIN| does not exist; that one hash keeps its sign.
  const std::string digits =
      hash == INT32_MIN ? std::to_string(hash) : std::to_string(hash < 0 ? -hash : hash);
  return std::string(Cache::kTemporaryFilesRelativePath) + "/" +
         SafeFileName(LastSegmentWithoutExtension(url)) + "_" + digits;
}

// Overwrites metadata in either case. Without a record it is empty and the bare stem is returned,
// so test metadata before treating the path as a file.
std::string AssetsUtility::GetTemporaryCachePathForUrl(std::string_view url,
                                                       std::optional<AssetMetadata>& metadata) {
  const std::string stem = GetTemporaryCachePathStem(url);
  metadata = Cache::ReadRecord(stem);
  return metadata ? stem + metadata->fileExtension : stem;
}

}  // namespace Halvora::Assets
