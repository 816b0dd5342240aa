#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace rv {

// One paid impression as a mediation SDK reports it: the raw record (a JSON object of the SDK's
// own fields, numbers kept as numbers) and the fields the SDK reads from it.
struct AdImpressionData {
  nlohmann::json raw = nlohmann::json::object();
  std::string networkName;   // the network that served the advert
  std::string adUnitFormat;  // "Interstitial", "Rewarded Video", "Banner"
  std::string adUnitName;    // the unit (MoPub) or the instance (IronSource)
  std::string currency;
  std::optional<double> revenue;  // publisher revenue; absent when the network does not tell
};

}  // namespace rv
