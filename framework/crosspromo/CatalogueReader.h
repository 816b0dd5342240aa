#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/WaterfallEntry.h"

namespace Halvora::CrossPromo {

// The JSON catalogue of the file catalogue source:
//
//   {"waterfalls": {"Banner": [entry, ...], "Interstitial": [...], "Rewarded": [...],
//                   "EmbeddedSquare": [...]}}
//
// where an entry carries the WaterfallEntry fields by name (all texts; "contentAssetsUrl" an
// object of texts). Relative addresses are resolved against `baseUrl`. Unknown formats and
// fields are ignored; an entry that is not an object or has a field of the wrong type is left
// out. The input is outside data: any text is read without crashing.
class CatalogueReader {
 public:
  struct Result {
    std::map<AdUnit, std::vector<WaterfallEntry>> waterfalls;
    int skippedEntries = 0;
  };

  // Throws CatalogueError when the text is not JSON or has no "waterfalls" object.
  static Result Read(std::string_view text, std::string_view baseUrl = {});
  // `relative` resolved against `baseUrl` (the folder of an address or a path); absolute
  // addresses and empty texts unchanged.
  static std::string Resolve(std::string_view baseUrl, const std::string& relative);
};

class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Halvora::CrossPromo
