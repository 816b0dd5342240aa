#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ConfigNode.h"
#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/AdUnitConfiguration.h"

namespace Halvora::CrossPromo {

// Settings of the file catalogue source (FileWaterfallsSource).
struct CatalogueSettings {
  // A file path (relative paths from the working folder) or an http(s) address of the JSON
  // catalogue. Plain http only to a loopback host.
  std::string location;
  // Where relative creative addresses of a file catalogue point; an http(s) catalogue's
  // addresses are relative to the catalogue's own address.
  std::string creativesBaseUrl;
};

// The "CrossPromo" node of the application configuration.
class CrossPromoConfigNode : public ConfigNode {
 public:
  static constexpr const char* kConfigNodeKey = "CrossPromo";
  std::string_view ConfigNodeKey() const override { return kConfigNodeKey; }

  std::string waterfallsSource;  // full type name of the catalogue source; empty: none
  EmbeddedSquareAdUnitConfiguration embeddedSquareConfiguration;
  BannerAdUnitConfiguration bannerConfiguration;
  InterstitialConfiguration interstitialConfiguration;
  RewardedConfiguration rewardedConfiguration;
  std::string iosSchemaTranslationUrl =
      "https://content.halvora.example/crosspromo/ios-schemes.csv";
  std::int32_t maximumConcurrentDownloads = 3;
  CatalogueSettings catalogue;
  // Off Android: the package names that count as installed for the installed-game filter.
  std::vector<std::string> installedGames;

  // The format's settings; null for a value outside the four formats.
  const AdUnitConfiguration* ForAdUnit(AdUnit adUnit) const;

 protected:
  void ReadFields(const JsonFieldReader& fields) override;
};

}  // namespace Halvora::CrossPromo
