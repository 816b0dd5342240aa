/*
 * Builds placement texts: PlacementName(RV_MENU_UPGRADE_, "Axe") gives "RV_MENU_UPGRADE_Axe".
 */
#include "sdk/adverts/AdVariant.h"

namespace sdk {

std::string_view AdVariantName(AdVariant variant) {
  switch (variant) {
    case AdVariant::RV_NEW_UNLOCK:
      return "RV_NEW_UNLOCK";
    case AdVariant::RV_COLLECTX3:
      return "RV_COLLECTX3";
    case AdVariant::I_COLLECT:
      return "I_COLLECT";
    case AdVariant::RV_MENU_UPGRADE_:
      return "RV_MENU_UPGRADE_";
  }
  // A value outside the enumerators ends here, so PlacementName then answers the suffix alone.
  return "";
}

std::string PlacementName(AdVariant variant, std::string_view suffix) {
  std::string name(AdVariantName(variant));
  name += suffix;
  return name;
}

}  // namespace sdk
