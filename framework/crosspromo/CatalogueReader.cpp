/*
 * Parses catalogue text into one list of entries per advert format, strict about the outer shape
 * and lenient inside it. Read throws CatalogueError when the document itself is unusable, while an
 * unusable entry only raises skippedEntries and its neighbours are kept in their order. Each entry
 * passes through ReadEntry and then ResolveAddresses before it is stored.
 */
#include "framework/crosspromo/CatalogueReader.h"

#include <nlohmann/json.hpp>

#include "framework/crosspromo/AdUnitName.h"

namespace Halvora::CrossPromo {
namespace {

// Catalogues are a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaximumCatalogueBytes = 4u * 1024u * 1024u;

using Json = nlohmann::json;

// The result says whether the field is acceptable, not whether it is present: a missing or null
// field leaves the value as it was and returns true.
bool ReadText(const Json& entry, const char* name, std::string& value) {
  const auto field = entry.find(name);
  if (field == entry.end() || field->is_null()) return true;
  if (!field->is_string()) return false;
  value = field->get<std::string>();
  return true;
}

bool ReadContent(const Json& entry, std::map<std::string, std::string>& content) {
  const auto field = entry.find("contentAssetsUrl");
  if (field == entry.end() || field->is_null()) return true;
  if (!field->is_object()) return false;
  for (const auto& [kind, url] : field->items()) {
    // One address of the wrong type refuses the whole entry; Read discards those already copied.
    if (!url.is_string()) return false;
    content[kind] = url.get<std::string>();
  }
  return true;
}

bool ReadEntry(const Json& json, WaterfallEntry& entry) {
  return json.is_object() && ReadText(json, "internalId", entry.internalId) &&
         ReadText(json, "targetPlacement", entry.targetPlacement) &&
         ReadText(json, "hostAssetUrl", entry.hostAssetUrl) &&
         ReadContent(json, entry.contentAssetsUrl) &&
         ReadText(json, "impressionUrl", entry.impressionUrl) &&
         ReadText(json, "clickUrl", entry.clickUrl) &&
         ReadText(json, "displayName", entry.displayName) &&
         ReadText(json, "creationId", entry.creationId) &&
         ReadText(json, "mediaType", entry.mediaType) &&
         ReadText(json, "hostAssetSha256", entry.hostAssetSha256);
}

// Only the files to download are resolved; impressionUrl and clickUrl stay as the catalogue wrote
// them.
void ResolveAddresses(std::string_view baseUrl, WaterfallEntry& entry) {
  entry.hostAssetUrl = CatalogueReader::Resolve(baseUrl, entry.hostAssetUrl);
  for (auto& [kind, url] : entry.contentAssetsUrl) url = CatalogueReader::Resolve(baseUrl, url);
}

}  // namespace

CatalogueReader::Result CatalogueReader::Read(std::string_view text, std::string_view baseUrl) {
  if (text.size() > kMaximumCatalogueBytes) throw CatalogueError("The catalogue is too large.");
  // The last argument turns parse exceptions off, so bad JSON comes back as a discarded value.
  const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) throw CatalogueError("The catalogue is not JSON.");
  if (!document.is_object()) throw CatalogueError("The catalogue is not a JSON object.");
  const auto waterfalls = document.find("waterfalls");
  if (waterfalls == document.end() || !waterfalls->is_object()) {
    throw CatalogueError("The catalogue has no \"waterfalls\" object.");
  }
  Result result;
  for (const auto& [name, list] : waterfalls->items()) {
    const std::optional<AdUnit> unit = AdUnitFromName(name);
    if (!unit) continue;
    // Indexing creates the list at once, so a known format whose value is not an array still
    // appears in the result, empty, and counts as one skipped entry.
    std::vector<WaterfallEntry>& entries = result.waterfalls[*unit];
    if (!list.is_array()) {
      ++result.skippedEntries;
      continue;
    }
    for (const Json& json : list) {
      WaterfallEntry entry;
      if (!ReadEntry(json, entry)) {
        ++result.skippedEntries;
        continue;
      }
      ResolveAddresses(baseUrl, entry);
      entries.push_back(std::move(entry));
    }
  }
  return result;
}

std::string CatalogueReader::Resolve(std::string_view baseUrl, const std::string& relative) {
  if (relative.empty() || baseUrl.empty() || relative.find("://") != std::string::npos)
    return relative;
  const std::size_t scheme = baseUrl.find("://");
  const std::size_t folderEnd = baseUrl.rfind('/');
  std::string folder;
  // A last slash inside the scheme separator means there is no path: after "https" the separator
  // starts at 5 and its last slash is at 7, below 5 + 3 = 8.
  if (scheme != std::string_view::npos &&
      (folderEnd == std::string_view::npos || folderEnd < scheme + 3)) {
    folder = std::string(baseUrl) + "/";  // an address with no path: its root
  } else if (folderEnd != std::string_view::npos) {
    folder = std::string(baseUrl.substr(0, folderEnd + 1));
  }
  // Leading "./" and slashes are dropped because a folder already ends in a slash: base
  // "ads/list.json" with "./img/a.png" gives "ads/" + "img/a.png".
  std::string_view rest = relative;
  while (rest.substr(0, 2) == "./") rest.remove_prefix(2);
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  return folder + std::string(rest);
}

}  // namespace Halvora::CrossPromo
