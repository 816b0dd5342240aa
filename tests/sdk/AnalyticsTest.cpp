/*
 * Exercises analytics event reporting through recording services inherited by the fixture, plus
 * the tablet rule that turns screen metrics into a yes or no. A tracker or binding call goes in,
 * and the tests read back the events and user properties that reached the recorder, or the
 * counters and marks left in the world's preferences. Milestone and once-only events rest on those
 * stored values, so results depend on the order of calls and on which preferences the current
 * world holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/engine/World.h"
#include "sdk/AnalyticsTracker.h"
#include "sdk/DeviceScreen.h"
#include "sdk/FirebaseBinding.h"
#include "tests/sdk/SdkTestProcess.h"

namespace sdk {
namespace {

class AnalyticsTest : public test::SdkTestProcess {
 protected:
  int Count(const std::string& name) const {
    const auto names = analytics->EventNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
  AnalyticsTracker tracker;
};

TEST_F(AnalyticsTest, DisplaysWriteTheirEventsAndMilestonesBannersNeverCount) {
  tracker.TrackDisplay(AdType::rewarded, "RV_COLLECTX3");
  ASSERT_EQ(analytics->events.size(), 2u);
  EXPECT_EQ(analytics->events[0].name, "ad");
  EXPECT_EQ(analytics->events[0].parameters,
            (rv::AnalyticsParameters{{"ad_type", std::string("rewarded")},
                                     {"ad_location", std::string("RV_COLLECTX3")}}));
  EXPECT_EQ(analytics->events[1].name, "ad_video");

  // The rewarded video above was display one, so these three make four. The banner must not become
  // the fifth; the next interstitial does, and that is when ads_5 appears.
  for (int i = 0; i < 3; ++i) tracker.TrackDisplay(AdType::interstitial, "I_COLLECT");
  tracker.TrackDisplay(AdType::banner, "");
  EXPECT_EQ(Count("ads_5"), 0) << "banners are not displays";
  tracker.TrackDisplay(AdType::interstitial, "I_COLLECT");
  EXPECT_EQ(Count("ads_5"), 1);
  tracker.TrackDisplay(AdType::interstitial, "I_COLLECT");
  EXPECT_EQ(Count("ads_6"), 0);
  EXPECT_EQ(world->prefs().GetInt("qk_displayed_ads_count"), 6);
  // Six displays are stored by now, so four more end exactly on ten.
  for (int i = 0; i < 4; ++i) tracker.TrackDisplay(AdType::interstitial, "I_COLLECT");
  EXPECT_EQ(Count("ads_10"), 1);
}

TEST_F(AnalyticsTest, FillsAndFailuresButNeverForBanners) {
  tracker.TrackFill(AdType::rewarded);
  tracker.TrackAdFail(AdType::rewarded, "RV_NEW_UNLOCK");
  tracker.TrackFill(AdType::banner);
  tracker.TrackAdFail(AdType::banner, "");
  ASSERT_EQ(analytics->EventNames(), (std::vector<std::string>{"ad_fill", "ad_fail"}));
  EXPECT_EQ(analytics->events[1].parameters,
            (rv::AnalyticsParameters{{"ad_type", std::string("rewarded")},
                                     {"ad_location", std::string("RV_NEW_UNLOCK")}}));
}

TEST_F(AnalyticsTest, OncePerInstallationEventsSurviveARestart) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("rv-sdk-prefs-" + std::to_string(::getpid()) + ".sqlite");
  std::filesystem::remove(file);
  // Each pass builds a new world over the same preferences file, while the recorder lives in the
  // fixture and keeps counting across both. Six checks in two launches must therefore leave one
  // event.
  for (int launch = 0; launch < 2; ++launch) {
    rv::World launched(rv::WorldOptions{nullptr, rv::PlayerPrefs::OpenFile(file)});
    SdkPlatform::Install(services);  // each launch's world gets the platform's services
    for (int check = 0; check < 3; ++check) tracker.TrackNoTablet();
    launched.Tick(0.02);
  }
  EXPECT_EQ(Count("no_tablet"), 1);
  std::filesystem::remove(file);
}

TEST_F(AnalyticsTest, HuaweiOnlyDevicesSkipNativeCallsButStillMarkOnceOnlyEvents) {
  device->hmsOnly = true;
  FirebaseBinding::LogEventOnce("first_open");
  FirebaseBinding::SetProperty("p", "v");
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_TRUE(analytics->userProperties.empty());
  // The mark is stored though nothing was sent, so the event counts as done on such a device.
  EXPECT_EQ(world->prefs().GetInt("event_first_open_tracked"), 1);
}

TEST(DeviceScreenTest, TabletsHaveADiagonalOfAtLeastSevenInchesAndUsableDensities) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::optional<rv::DisplayMetrics> metrics;
    bool tablet;
  };
  // The diagonal is taken in inches from pixels divided by density per axis: 1200/200 = 6 and
  // 1600/200 = 8 give 10. A zero width leaves the height alone, which puts the first two rows on
  // either side of the limit. A zero, negative or NaN density means no tablet.
  const Case cases[] = {
      {rv::DisplayMetrics{0, 700, 100.0f, 100.0f}, true},      // 7.0 inches
      {rv::DisplayMetrics{0, 690, 100.0f, 100.0f}, false},     // 6.9 inches
      {rv::DisplayMetrics{1200, 1600, 200.0f, 200.0f}, true},  // 10 inches
      {rv::DisplayMetrics{1080, 2340, 0.0f, 400.0f}, false},
      {rv::DisplayMetrics{1080, 2340, 400.0f, -1.0f}, false},
      {rv::DisplayMetrics{1080, 2340, nan, 400.0f}, false},
      {std::nullopt, false},  // the metrics could not be read
  };
  for (const Case& c : cases) EXPECT_EQ(DeviceScreen::IsTablet(c.metrics), c.tablet);
}

}  // namespace
}  // namespace sdk
