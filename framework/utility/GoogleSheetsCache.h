#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Halvora::Utility {

// Where a configuration node's sheet data came from: sheet names with their ids.
struct GoogleSheetsCache {
  std::string url;
  std::optional<std::vector<std::string>> sheetsNames;
  std::optional<std::vector<std::string>> sheetsGuids;  // parallel to sheetsNames
  std::string preferredSheet;

  // The id of the first sheet named preferredSheet; empty when a list is missing, no name
  // matches or the id list is too short.
  std::string PreferredSheetGuid() const;
};

}  // namespace Halvora::Utility
