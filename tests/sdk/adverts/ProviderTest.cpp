/*
 * Checks the two providers below the level of the mechanisms: loading and retries, banner events,
 * start-up order, capping, pause notices, and the segment and impression data they pass on. Most
 * tests prepare the network script, preferences or remote values first, then create the provider,
 * which starts its own loading, and finally read what the simulated SDKs, the console or the
 * analytics recorded. Where a loop creates a provider per row, it is destroyed before the next row
 * so that only one is at work.
 */
#include <gtest/gtest.h>

#include "sdk/adverts/AdImpressionTracker.h"
#include "sdk/adverts/IronSourceSegment.h"
#include "sdk/adverts/MoPubConfiguration.h"
#include "tests/sdk/adverts/AdvertTestProcess.h"

namespace sdk {
namespace {

using rv::SimAdFormat;
using rv::SimStepKind;
using test::ProviderKind;

class ProviderTest : public test::AdvertTestProcess {};

// Consecutive load failures are retried after 0, 2 and 4 s of real time; a success resets the
// next delay to 0. Game time stands still to show that the delay is on real time.
TEST_F(ProviderTest, MoPubReloadsAfterFailuresWithALinearBackOffOnRealTime) {
  world->time().SetTimeScale(0.0f);
  for (int i = 0; i < 3; ++i)
    network->ScriptLoad(SimAdFormat::Interstitial, {{SimStepKind::LoadFail, 0.1}});
  // The advert expires 1 s after loading, which brings on a fifth load without any show. That load
  // fails, and the wait before the sixth then tells whether the success has reset the delay.
  network->ScriptLoad(SimAdFormat::Interstitial,
                      {{SimStepKind::LoadOk, 0.1}, {SimStepKind::Expire, 1.0}});
  network->ScriptLoad(SimAdFormat::Interstitial, {{SimStepKind::LoadFail, 0.1}});
  network->ScriptLoad(SimAdFormat::Interstitial, {{SimStepKind::LoadOk, 0.1}});
  CreateProvider(ProviderKind::MoPub);
  // Counted from the first load, the others fall at about 0.1, 2.2, 6.3, 7.4 and 7.5 s. Without
  // the reset the linear series would go on to 6 s, and the sixth load would miss the 12 s run.
  RunFor(12.0);
  const std::vector<double> loads = network->CallTimes("load interstitial");
  ASSERT_EQ(loads.size(), 6u);
  const double expectedGaps[] = {0.0, 2.0,
                                 4.0};  // after each failure, less the 0.1 s the failure took
  // Each gap includes the 0.1 s that the load took to fail, so the measured gaps are about 0.1,
  // 2.1 and 4.1 s.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(loads[i + 1] - loads[i] - 0.1, expectedGaps[i], 0.05) << i;
  EXPECT_NEAR(loads[5] - loads[4] - 0.1, 0.0, 0.05) << "a success resets the delay";
}

// A wanted load raises BannerShowEvent twice; hiding during the first load gives one event, an
// immediate hide and BannerHideEvent at the end of that frame.
TEST_F(ProviderTest, BannerEventsFollowTheWantedFlag) {
  for (ProviderKind kind : {ProviderKind::MoPub, ProviderKind::IronSource}) {
    MediationProvider& provider = CreateProvider(kind);
    RunFor(0.2);
    int shows = 0, hides = 0;
    rv::Subscription s1 = provider.BannerShowEvent().Subscribe([&] { ++shows; });
    rv::Subscription s2 = provider.BannerHideEvent().Subscribe([&] { ++hides; });
    provider.ShowBanner();
    // The hide comes before the load has finished, so the banner arrives when it is no longer
    // wanted.
    provider.HideBanner();
    ASSERT_TRUE(RunUntil([&] { return shows > 0; }));
    EXPECT_EQ(shows, 1) << test::ProviderName(kind);
    EXPECT_FALSE(network->BannerPresentation().visible) << "hidden at once";
    // RunUntil stops in the frame in which the show event came and no other frame has run since,
    // so this also checks that the hide event belongs to that same frame.
    EXPECT_EQ(hides, 1) << "at the end of the frame in which the banner arrived";

    // Puts the provider by hand into the state of a wanted banner that is not loaded, so that the
    // next ShowBanner has to load again.
    network->DestroyBanner();
    provider.bannerShowed = true;
    provider.isBannerCached = false;
    shows = 0;
    provider.ShowBanner();
    ASSERT_TRUE(RunUntil([&] { return shows > 0; }));
    EXPECT_EQ(shows, 2) << "a wanted load raises the event twice";
    EXPECT_TRUE(network->BannerPresentation().visible);
    world->Destroy(provider.gameObject());
    world.Tick(0.02);
  }
}

// A network is handed to the SDK only with all of its parameters; the log names what is
// missing and never a value.
TEST_F(ProviderTest, MediatedNetworksNeedEveryParameterAndTheirValuesAreNeverLogged) {
  // AppLovin gets its only parameter from the local file and Tapjoy from the remote values, so
  // both sources count. ChartBoost has an id but no signature and must be left out.
  facade->SetConfiguration(LocalConfiguration::FromText(
      test::Plist("<key>AppLovin_id</key><string>secret-applovin</string>"
                  "<key>ChartBoost_id</key><string>secret-cb-id</string>"
                  "<key>MP_LOG_LEVEL</key><string>Debug</string>"),
      "test.plist"));
  FetchRemote({{"Tapjoy_sdk_key", "secret-tapjoy"}});
  const rv::MoPubSdkConfiguration configuration = MoPubConfiguration::Build("rv-unit");
  ASSERT_EQ(configuration.mediatedNetworks.size(), 2u);
  EXPECT_EQ(configuration.mediatedNetworks[0].name, "AppLovin");
  EXPECT_EQ(configuration.mediatedNetworks[0].configuration.at("sdk_key"), "secret-applovin");
  EXPECT_EQ(configuration.mediatedNetworks[1].name, "Tapjoy");
  EXPECT_EQ(configuration.mediatedNetworks[1].adapterConfigurationClass,
            "com.mopub.mobileads.TapjoyAdapterConfiguration");
  EXPECT_EQ(configuration.logLevel, rv::MoPubLogLevel::Debug);
  EXPECT_EQ(world.console.Count(rv::LogChannel::Info,
                                "AddProividerIfPossible :: Chartboost is not added, parameters not "
                                "set: ChartBoost_signature"),
            1);
  // All the parameter values above contain the word searched for here, so one search covers them
  // all. A new value in this test needs the same marker, or a leak of it would go unnoticed.
  for (const auto& message : world.console.messages())
    EXPECT_EQ(message.text.find("secret"), std::string::npos) << message.text;
}

TEST_F(ProviderTest, MoPubInitialisesInOrderAndGrantsConsentOnceReady) {
  CreateProvider(ProviderKind::MoPub);
  EXPECT_EQ(moPub->pluginUnits, (std::vector<std::string>{"banner-unit", "int-unit", "rv-unit"}));
  ASSERT_TRUE(moPub->configuration);
  // The rewarded unit is the one that goes into the SDK configuration, although all three units
  // are given to the plugin.
  EXPECT_EQ(moPub->configuration->adUnitId, "rv-unit");
  EXPECT_EQ(audienceNetwork->calls.size(), 1u);
  EXPECT_EQ(attribution->adRevenueMediation, "MoPub");
  EXPECT_FALSE(moPub->consent);
  // Consent and the first loads need time to pass; the checks above are made before the test
  // advances it.
  RunFor(0.3);
  EXPECT_EQ(moPub->consent, true);
  EXPECT_EQ(moPub->lastLatitude, 99999.0);
  EXPECT_EQ(network->CountCalls("load rewarded"), 1);
  EXPECT_EQ(network->CountCalls("load interstitial"), 1) << "automatic caching";
}

// A capped placement is never ready or shown, while a load is still started.
TEST_F(ProviderTest, IronSourceCappedPlacementsAreNeverShown) {
  MediationProvider& provider = CreateProvider(ProviderKind::IronSource);
  // The cap is set before the first load, which shows that capping a placement does not hold the
  // load back.
  network->SetCapped("I_COLLECT", true);
  RunFor(0.05);
  EXPECT_EQ(network->CountCalls("load interstitial"), 1)
      << "the first load comes after the end of the frame";
  RunFor(0.3);
  // The same loaded advert is ready for another placement, so the refusal for I_COLLECT comes from
  // the cap and not from a missing advert.
  EXPECT_TRUE(provider.IsInterstitialReady("OTHER"));
  EXPECT_FALSE(provider.IsInterstitialReady("I_COLLECT"));
  provider.ShowAdWithLocation("I_COLLECT");
  EXPECT_FALSE(provider.IsAdShowed());
  EXPECT_EQ(network->CountCalls("show interstitial"), 0);
  EXPECT_EQ(ironSource->metaData.at("do_not_sell"), "false");
  EXPECT_TRUE(ironSource->appKeyGiven);
  EXPECT_TRUE(ironSource->clientSideCallbacks);
}

// The application's pause notice reaches the IronSource SDK, every pause and every resume, and
// stops reaching it once the provider is gone.
TEST_F(ProviderTest, IronSourceHearsTheApplicationPauseNotice) {
  MediationProvider& provider = CreateProvider(ProviderKind::IronSource);
  // The notice is raised on Quokit and not on the provider, so the provider has to be listening to
  // it. Repeated pauses are passed on in order, not merged.
  Quokit::OnApplicationPause(true);
  Quokit::OnApplicationPause(false);
  Quokit::OnApplicationPause(true);
  EXPECT_EQ(ironSource->pauses, (std::vector<bool>{true, false, true}));
  world->Destroy(provider.gameObject());
  world.Tick(0.02);
  // The count must stay at 3, since a provider that is gone must no longer pass the notice on.
  Quokit::OnApplicationPause(false);
  EXPECT_EQ(ironSource->pauses.size(), 3u);
}

TEST_F(ProviderTest, IronSourceSegmentValues) {
  struct Percent {
    int showed, canceled;
    const char* text;
  };
  // The percentage is cancelled over showed, so 4 and 1 give 25. No shows at all give 0 instead of
  // a division by zero, and so do more cancels than shows, as with 3 and 5.
  for (const Percent& c : {Percent{0, 0, "0"}, Percent{4, 1, "25"}, Percent{3, 5, "0"},
                           Percent{2, 2, "100"}, Percent{1, 0, "0"}}) {
    EXPECT_EQ(IronSourceSegment::CancelPercent(c.showed, c.canceled), c.text)
        << c.showed << "/" << c.canceled;
  }
  EXPECT_EQ(IronSourceSegment::VersionText("1.24.10"), "1dot24dot10");
  // The preferences and remote values must be in place before the provider is created, because the
  // segment is read right after that. The hyphen, the underscore and the space are all dropped
  // from the source name.
  world->prefs().SetString("Quokit_ad_source", "Non-Organic_x y");
  // These are the same counters that finished shows raise, so 4 and 1 lead to the 25 expected
  // below.
  world->prefs().SetInt("quokit_showed_video", 4);
  world->prefs().SetInt("quokit_canceled_video", 1);
  FetchRemote({{"ironsource_segment_custom_property_name", "tier"},
               {"ironsource_segment_custom_property_value", ""}});
  CreateProvider(ProviderKind::IronSource);
  ASSERT_TRUE(ironSource->segment);
  const auto& segment = *ironSource->segment;
  EXPECT_EQ(segment.at("AdSource"), "NonOrganicxy");
  EXPECT_EQ(segment.at("CancelPercent"), "25");
  EXPECT_EQ(segment.at("QuokitVersion"), "1dot24dot10");
  EXPECT_EQ(segment.at("FbInstalled"), "FALSE");
  EXPECT_EQ(segment.count("tier"), 0u) << "the custom value needs both name and value";
  RunFor(0.1);
  EXPECT_EQ(world.console.Count(rv::LogChannel::Info, "onSegmentReceivedEvent :: sim_segment"), 1);
}

// Every impression writes "ad_impression"; IronSource's upload switch leaves the event.
TEST_F(ProviderTest, ImpressionsWriteTheAnalyticsEventAndQueueTheRecord) {
  struct Case {
    ProviderKind kind;
    const char* disable;
    const char* platform;
    std::size_t queued;
  };
  for (const Case& c : {Case{ProviderKind::MoPub, "", "MoPub", 1},
                        Case{ProviderKind::IronSource, "TRUE", "ironSource", 0},
                        Case{ProviderKind::IronSource, "", "ironSource", 1}}) {
    FetchRemote({{"Quokit_DISABLE_SENDING_IMPRESSION_DATA_IS", c.disable}});
    // Removes the events of the row before, or the search below could find an old impression.
    analytics->events.clear();
    MediationProvider& provider = CreateProvider(c.kind);
    ASSERT_TRUE(RunUntil([&] { return provider.IsVideoAvailable("RV_COLLECTX3"); }));
    provider.ShowVideo("RV_COLLECTX3");
    RunFor(0.1);
    const auto event = std::find_if(analytics->events.begin(), analytics->events.end(),
                                    [](const auto& e) { return e.name == "ad_impression"; });
    // Stops the test here if there is no event, since the lines below dereference the iterator.
    // They also check types: std::get throws if a parameter holds another type.
    ASSERT_NE(event, analytics->events.end());
    EXPECT_EQ(std::get<std::string>(event->parameters->at("ad_platform")), c.platform);
    EXPECT_EQ(std::get<std::string>(event->parameters->at("currency")), "USD");
    EXPECT_GT(std::get<double>(event->parameters->at("value")), 0.0);
    ASSERT_NE(provider.impressionTracker(), nullptr);
    EXPECT_EQ(provider.impressionTracker()->impressionList().size(), c.queued)
        << c.platform << c.disable;
    world->Destroy(provider.gameObject());
    RunFor(2.0);
    // Deleted only after the provider is gone, so that nothing stored under this key can add to
    // the next row's queue. The second row expects 0 right after a row that queued 1.
    world->prefs().DeleteKey("MP_IMP_LIST");
  }
}

}  // namespace
}  // namespace sdk
