/*
 * Logs Firebase events for shown, filled and failed adverts and keeps a stored count of those
 * shown. Banners leave each advert method at its first line, so they neither log nor count.
 */
#include "sdk/AnalyticsTracker.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "sdk/DeviceScreen.h"
#include "sdk/FirebaseBinding.h"
#include "sdk/SdkKeys.h"

namespace sdk {

void AnalyticsTracker::TrackDisplay(AdType type, const std::string& placement) {
  if (type == AdType::banner) return;
  FirebaseBinding::LogEvent(
      "ad", {{"ad_type", std::string(AdTypeName(type))}, {"ad_location", placement}});
  if (type == AdType::rewarded) FirebaseBinding::LogEvent("ad_video", {{"ad_location", placement}});
  // The events above need no world, but the stored count does: without one it stays as it is and
  // no milestone is checked.
  rv::World* world = rv::World::Current();
  if (world == nullptr) return;
  // Interstitial and rewarded shows share this count. With 9 stored, this show writes 10 and logs
  // "ads_10"; the next writes 11 and logs no milestone.
  const int count = world->prefs().GetInt(SdkKeys::kDisplayedAdsCount, 0) + 1;
  world->prefs().SetInt(SdkKeys::kDisplayedAdsCount, count);
  if (std::find(trackedNumbers.begin(), trackedNumbers.end(), count) != trackedNumbers.end()) {
    FirebaseBinding::LogEvent("ads_" + std::to_string(count));
  }
}

void AnalyticsTracker::TrackFill(AdType type) {
  if (type == AdType::banner) return;
  FirebaseBinding::LogEvent("ad_fill", {{"ad_type", std::string(AdTypeName(type))}});
}

void AnalyticsTracker::TrackAdFail(AdType type, const std::string& placement) {
  if (type == AdType::banner) return;
  FirebaseBinding::LogEvent(
      "ad_fail", {{"ad_type", std::string(AdTypeName(type))}, {"ad_location", placement}});
}

void AnalyticsTracker::TrackNoTablet() {
  if (!DeviceScreen::IsTablet()) FirebaseBinding::LogEventOnce("no_tablet");
}

}  // namespace sdk
