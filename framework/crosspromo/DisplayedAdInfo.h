#pragma once

#include <string>

namespace Halvora::CrossPromo {

// One displayed advert, as impression and click targets receive it. Passed by value.
struct DisplayedAdInfo {
  std::string placementIdentifier;
  std::string creationId;
  std::string promotedAppId;
  std::string promotedAppName;
  std::string clickTrackingUrl;
  std::string impressionTrackingUrl;
  std::string promotedMediaType;
};

}  // namespace Halvora::CrossPromo
