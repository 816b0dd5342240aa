/*
 * Reads the advert format settings from JSON, keeping the defaults for absent fields.
 */
#include "framework/crosspromo/AdUnitConfiguration.h"

#include "framework/core/JsonFieldReader.h"

namespace Halvora::CrossPromo {

void AdUnitConfiguration::ReadFields(const JsonFieldReader& fields) {
  fields.Read("defaultPlacementIdentifier", defaultPlacementIdentifier);
  fields.Read("adsDownloadedInAdvance", adsDownloadedInAdvance);
}

void EmbeddedSquareAdUnitConfiguration::ReadFields(const JsonFieldReader& fields) {
  // Without this call the shared settings would be ignored for the embedded square.
  AdUnitConfiguration::ReadFields(fields);
  fields.Read("behaviourOnClick", behaviourOnClick);
}

}  // namespace Halvora::CrossPromo
