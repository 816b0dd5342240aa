/*
 * Finds the preferred sheet's id by position in two parallel lists; the first matching name
 * decides, even when it has no id.
 */
#include "framework/utility/GoogleSheetsCache.h"

namespace Halvora::Utility {

std::string GoogleSheetsCache::PreferredSheetGuid() const {
  if (!sheetsNames || !sheetsGuids) return {};
  for (std::size_t i = 0; i < sheetsNames->size(); ++i) {
    if ((*sheetsNames)[i] != preferredSheet) continue;
    return i < sheetsGuids->size() ? (*sheetsGuids)[i] : std::string();
  }
  return {};
}

}  // namespace Halvora::Utility
