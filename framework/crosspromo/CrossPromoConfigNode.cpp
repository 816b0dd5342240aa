/*
 * Fills the cross-promotion settings from JSON and finds the settings block of an advert format.
 * ReadFields hands each of the four format blocks to that block's own ReadFields, so a field added
 * to a block is read there and not here.
 */
#include "framework/crosspromo/CrossPromoConfigNode.h"

#include "framework/core/JsonFieldReader.h"

namespace Halvora::CrossPromo {
namespace {

template <class C>
void ReadConfiguration(const JsonFieldReader& fields, std::string_view name, C& configuration) {
  fields.ReadObject(name, configuration,
                    [](const JsonFieldReader& nested, C& value) { value.ReadFields(nested); });
}

}  // namespace

void CrossPromoConfigNode::ReadFields(const JsonFieldReader& fields) {
  fields.Read("waterfallsSource", waterfallsSource);
  ReadConfiguration(fields, "embeddedSquareConfiguration", embeddedSquareConfiguration);
  ReadConfiguration(fields, "bannerConfiguration", bannerConfiguration);
  ReadConfiguration(fields, "interstitialConfiguration", interstitialConfiguration);
  ReadConfiguration(fields, "rewardedConfiguration", rewardedConfiguration);
  fields.Read("iosSchemaTranslationUrl", iosSchemaTranslationUrl);
  fields.Read("maximumConcurrentDownloads", maximumConcurrentDownloads);
  // CatalogueSettings has no ReadFields of its own, so its two fields are read in place.
  fields.ReadObject("catalogue", catalogue,
                    [](const JsonFieldReader& nested, CatalogueSettings& value) {
                      nested.Read("location", value.location);
                      nested.Read("creativesBaseUrl", value.creativesBaseUrl);
                    });
  fields.Read("installedGames", installedGames);
}

// The pointer leads into this node and is valid only while the node lives; CrossPromoService gives
// up its reference in Deinitialize.
const AdUnitConfiguration* CrossPromoConfigNode::ForAdUnit(AdUnit adUnit) const {
  switch (adUnit) {
    case AdUnit::EmbeddedSquare:
      return &embeddedSquareConfiguration;
    case AdUnit::Banner:
      return &bannerConfiguration;
    case AdUnit::Interstitial:
      return &interstitialConfiguration;
    case AdUnit::Rewarded:
      return &rewardedConfiguration;
  }
  return nullptr;
}

}  // namespace Halvora::CrossPromo
