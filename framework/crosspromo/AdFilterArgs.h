#pragma once

#include <string>

namespace Halvora::CrossPromo {

// What an ad filter is asked about one advert.
struct AdFilterArgs {
  std::string bundleId;
  std::string numericId;
  std::string advertisingIdentifier;
  std::string idfv;
  std::string name;
};

}  // namespace Halvora::CrossPromo
