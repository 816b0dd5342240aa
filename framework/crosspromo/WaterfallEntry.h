#pragma once

#include <map>
#include <string>

namespace Halvora::CrossPromo {

// One advert of the catalogue, as a waterfall source delivers it.
struct WaterfallEntry {
  std::string internalId;  // the promoted game's package name
  std::string targetPlacement;
  std::string hostAssetUrl;
  std::map<std::string, std::string> contentAssetsUrl;  // by kind; only "video" is read
  std::string impressionUrl;
  std::string clickUrl;
  std::string displayName;
  std::string creationId;
  std::string mediaType;
  std::string hostAssetSha256;  // optional: lower-case hexadecimal SHA-256 of the host page
};

}  // namespace Halvora::CrossPromo
