#pragma once

#include <array>
#include <string>

#include "sdk/AdType.h"

namespace sdk {

// Turns advert outcomes into analytics events. Banners are never counted or reported.
// Main thread only.
class AnalyticsTracker {
 public:
  // Display counts that write the milestone event "ads_<count>".
  static constexpr std::array<int, 7> trackedNumbers{5, 10, 25, 50, 75, 100, 200};

  // "ad" {ad_type, ad_location}, for rewarded also "ad_video" {ad_location}; then one more
  // displayed advert in "qk_displayed_ads_count", with its milestone event.
  void TrackDisplay(AdType type, const std::string& placement);
  // "ad_fill" {ad_type}.
  void TrackFill(AdType type);
  // "ad_fail" {ad_type, ad_location}.
  void TrackAdFail(AdType type, const std::string& placement);
  // "no_tablet" once per installation, on a device that is not a tablet.
  void TrackNoTablet();
  bool IsLimitedAdTracking() const { return false; }
};

}  // namespace sdk
