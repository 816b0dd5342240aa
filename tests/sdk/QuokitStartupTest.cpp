/*
 * Tests the facade's start sequence and its static calls against scripted services. Start builds
 * the named children at once; an answer to the analytics consent then starts attribution and
 * remote configuration, and adverts follow when conversion data arrives or ten seconds pass, after
 * a further wait for the first fetch or a deep link if the configuration asks for it.
 * Configuration, device settings and scripted answers are therefore put in place before the step
 * that reads them. Many tests count InitializationStartEvent, which must be raised once per
 * launch. Others cover relaunches, destruction, review mode and purchase routing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "sdk/AppsFlyerProvider.h"
#include "sdk/ConversionReporter.h"
#include "sdk/FirebaseManager.h"
#include "sdk/FirebaseRemoteConfig.h"
#include "sdk/IConversionReporter.h"
#include "sdk/MidCoreConversionReporter.h"
#include "sdk/SubscriptionReporter.h"
#include "sdk/adverts/BannerMechanism.h"
#include "sdk/adverts/HuaweiAdsService.h"
#include "sdk/adverts/IronSourceProvider.h"
#include "sdk/adverts/MoPubProvider.h"
#include "tests/sdk/StartupTestProcess.h"

namespace sdk {
namespace {

using Halvora::Privacy::ConsentStatus;
using Halvora::Privacy::ConsentType;

class QuokitStartupTest : public test::StartupTestProcess {
 protected:
  // Subscribes in the constructor, before a test can call Start, so that no start of the adverts
  // is missed.
  QuokitStartupTest() {
    starts_ = Quokit::InitializationStartEvent().Subscribe([this] { ++initializationStarts; });
  }
  // Looks through the whole world by name and does not check the parent.
  bool HasChild(const char* name) { return world->Find(name) != nullptr; }

  int initializationStarts = 0;

 private:
  rv::Subscription starts_;
};

// Nothing of attribution, remote configuration or adverts starts while the analytics consent is
// unknown, however long the game runs; the banner mechanism and the social SDK start regardless.
TEST_F(QuokitStartupTest, UnknownAnalyticsConsentStartsNoServiceThatNeedsIt) {
  Start();
  world->time().SetTimeScale(0.0f);
  // 15 s is longer than the ten-second conversion wait, so a wait started by mistake would show
  // here.
  RunFor(15.0);
  // Privacy policy consent is no substitute for the analytics one.
  Answer(ConsentType::PrivacyPolicy, ConsentStatus::Granted);
  RunFor(1.0);
  EXPECT_FALSE(HasChild(AppsFlyerProvider::kObjectName));
  EXPECT_EQ(attribution->initCalls, 0);
  EXPECT_EQ(remoteConfig->initializeCalls(), 0);
  EXPECT_FALSE(HasChild(FirebaseRemoteConfig::kObjectName));
  EXPECT_FALSE(Quokit::InitializationComplete());
  EXPECT_EQ(initializationStarts, 0);
  EXPECT_TRUE(HasChild(BannerMechanism::kObjectName));
  ASSERT_EQ(facebook->initAppIds.size(), 1u);
  EXPECT_EQ(facebook->initAppIds[0], "fb-app");
  EXPECT_EQ(facebook->lastLocale, "en_US");
}

class ConsentAnswerTest : public QuokitStartupTest,
                          public ::testing::WithParamInterface<ConsentStatus> {};

// Granting or denying starts attribution (with the matching consent flag) and remote
// configuration in the same check; adverts start once the conversion data's 10 s of real time
// have passed, with the game clock stopped. Later changes only move advertiser tracking.
TEST_P(ConsentAnswerTest, AnswerStartsAttributionAndRemoteConfigThenAdvertsOnceAfterTheTimeout) {
  const bool granted = GetParam() == ConsentStatus::Granted;
  Quokit& facade = Start();
  facebook->CompleteInit();
  world->time().SetTimeScale(0.0f);
  Answer(ConsentType::Analytics, GetParam());

  ASSERT_NE(facade.appsFlyer(), nullptr);
  EXPECT_EQ(facade.appsFlyer()->HasGdprConsent(), granted);
  EXPECT_EQ(attribution->initCalls, 1);
  EXPECT_EQ(attribution->devKey, "af-key");
  EXPECT_EQ(remoteConfig->initializeCalls(), 1);
  EXPECT_EQ(analytics->consents, std::vector<bool>{granted});
  EXPECT_EQ(crash->collectionEnabled, granted);
  EXPECT_TRUE(facade.adsInitialized) << "the advert routine starts in the same check";

  // The two runs end at 9.9 s and 10.1 s, on either side of the limit.
  RunFor(9.9);
  EXPECT_EQ(initializationStarts, 0);
  RunFor(0.2);
  EXPECT_EQ(initializationStarts, 1);
  EXPECT_TRUE(Quokit::InitializationComplete());
  EXPECT_NE(layer->adsProvider(), nullptr);

  // Tracking is on at the second and third of these checks, since the identifier stays granted
  // while profiling changes, and off again from the fourth. That gives the two true entries
  // counted below and a false one at the end. The analytics answer flips and returns without any
  // effect on what already runs.
  const std::pair<ConsentType, ConsentStatus> laterChanges[] = {
      {ConsentType::Analytics, granted ? ConsentStatus::Denied : ConsentStatus::Granted},
      {ConsentType::AdvertisingIdentifier, ConsentStatus::Granted},
      {ConsentType::Profiling, ConsentStatus::Denied},
      {ConsentType::AdvertisingIdentifier, ConsentStatus::Denied},
      {ConsentType::Analytics, GetParam()},
  };
  for (const auto& [type, status] : laterChanges) Answer(type, status);
  // Late data and a further 12 s must not start the adverts again.
  DeliverConversionData();
  RunFor(12.0);
  EXPECT_EQ(attribution->initCalls, 1);
  EXPECT_EQ(remoteConfig->initializeCalls(), 1);
  EXPECT_EQ(analytics->consents.size(), 1u);
  EXPECT_EQ(facade.appsFlyer()->HasGdprConsent(), granted)
      << "a withdrawn consent is not passed on";
  EXPECT_EQ(initializationStarts, 1);
  EXPECT_EQ(facebook->initAppIds.size(), 1u);
  EXPECT_EQ(inAppMessaging->collectionSwitches, std::vector<bool>{false});
  ASSERT_FALSE(facebook->advertiserTracking.empty());
  EXPECT_FALSE(facebook->advertiserTracking.back());
  EXPECT_EQ(
      std::count(facebook->advertiserTracking.begin(), facebook->advertiserTracking.end(), true), 2)
      << "tracking follows the advertising-identifier consent at every check while it is granted";
}

INSTANTIATE_TEST_SUITE_P(GrantedOrDenied, ConsentAnswerTest,
                         ::testing::Values(ConsentStatus::Granted, ConsentStatus::Denied));

TEST_F(QuokitStartupTest, ConversionDataReleasesTheAdvertsBeforeTheTimeout) {
  Start();
  Answer(ConsentType::Analytics, ConsentStatus::Granted);
  world.Tick();
  EXPECT_EQ(initializationStarts, 0) << "the routine waits for the data";
  DeliverConversionData();
  EXPECT_EQ(initializationStarts, 1);
  // Runs past the ten-second mark to show that the time-out does not start the adverts a second
  // time.
  RunFor(12.0);
  EXPECT_EQ(initializationStarts, 1);
}

// localTag and remoteTag are the two configured values, moPub the expected choice, and mediation
// the tag attribution should be told.
struct ProviderCase {
  const char* localTag;
  const char* remoteTag;
  bool moPub;
  const char* mediation;
};

class ProviderChoiceTest : public QuokitStartupTest,
                           public ::testing::WithParamInterface<ProviderCase> {};

TEST_P(ProviderChoiceTest, MediationTagChoosesTheProvider) {
  const ProviderCase& c = GetParam();
  // Waiting for the fetch puts the remote tag in hand before the provider is chosen; without the
  // wait the local tag could win.
  WriteConfiguration(std::string("<key>ads_mediation</key><string>") + c.localTag + "</string>" +
                     "<key>initialize_after_remote_config</key><string>TRUE</string>");
  // The answers are queued before Start, ahead of the consent that triggers the requests.
  remoteConfig->ScriptInitialize(rv::FakeRemoteConfigAnswer::Succeed());
  remoteConfig->ScriptFetch(rv::FakeRemoteConfigAnswer::List({{"ads_mediation", c.remoteTag}}));
  Start();
  Answer(ConsentType::Analytics, ConsentStatus::Granted);
  Answer(ConsentType::PrivacyPolicy, ConsentStatus::Granted);
  DeliverConversionData();
  remoteConfig->DeliverPending();  // initialised: the first fetch is asked
  remoteConfig->DeliverPending();  // fetched
  world.Tick();

  ASSERT_EQ(initializationStarts, 1);
  EXPECT_EQ(attribution->additionalData, (rv::AttributionValues{{"mediation", c.mediation}}));
  if (c.moPub) {
    auto* provider = dynamic_cast<MoPubProvider*>(layer->adsProvider());
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->rewardedId, "mp-rewarded");
    EXPECT_EQ(provider->interstitialId, "mp-interstitial");
    EXPECT_EQ(provider->bannerId, "mp-banner");
    EXPECT_FALSE(HasChild(IronSourceProvider::kObjectName));
  } else {
    auto* provider = dynamic_cast<IronSourceProvider*>(layer->adsProvider());
    ASSERT_NE(provider, nullptr);
    EXPECT_TRUE(ironSource->appKeyGiven);
    EXPECT_FALSE(HasChild(MoPubProvider::kObjectName));
  }
  // Both provider types share this base, which exposes the consent, and the banner mechanism must
  // hold the same object as the layer.
  auto* provider = dynamic_cast<MediationProvider*>(layer->adsProvider());
  EXPECT_TRUE(provider->consent) << "the privacy-policy consent was granted";
  EXPECT_EQ(BannerMechanism::Instance()->AdsProvider(), provider);
}

// Just the exact tag MP selects MoPubProvider; the other tags listed here go to
// IronSourceProvider. An empty remote tag falls back to the local one, and two empty tags are
// reported as IS. Otherwise the tag is passed on unchanged, so mp and XYZ reach attribution as
// written.
INSTANTIATE_TEST_SUITE_P(Tags, ProviderChoiceTest,
                         ::testing::Values(ProviderCase{"MP", "", true, "MP"},
                                           ProviderCase{"IS", "MP", true, "MP"},
                                           ProviderCase{"", "", false, "IS"},
                                           ProviderCase{"IS", "", false, "IS"},
                                           ProviderCase{"mp", "", false, "mp"},
                                           ProviderCase{"MP", "XYZ", false, "XYZ"}));

TEST_F(QuokitStartupTest, HuaweiStorefrontUsesTheHuaweiServiceWhoseShowsFailOneFrameLater) {
  // The suffix selects the Huawei service; attribution is nevertheless told IS.
  device->packageIdentifier = "com.rizuvizer.game.huawei";
  Start();
  Answer(ConsentType::Analytics, ConsentStatus::Granted);
  DeliverConversionData();
  world.Tick();
  auto* service = dynamic_cast<HuaweiAdsService*>(layer->adsProvider());
  ASSERT_NE(service, nullptr);
  EXPECT_TRUE(service->initialized());
  EXPECT_EQ(attribution->additionalData, (rv::AttributionValues{{"mediation", "IS"}}));
  int failures = 0;
  // Subscribed before the show, so a failure raised inside the call would be counted and caught by
  // the first check.
  rv::Subscription failed = Quokit::VideoFailEvent().Subscribe([&] { ++failures; });
  Quokit::ShowRewarded("x3");
  EXPECT_EQ(failures, 0) << "never inside the show call";
  RunFor(0.1);
  EXPECT_EQ(failures, 1);
}

// With "initialize_after_remote_config" the adverts wait for the first fetch; a failed fetch
// releases them too. A Huawei-only device never fetches and does not wait.
TEST_F(QuokitStartupTest, AdvertsAfterRemoteConfigWaitForTheFirstFetchEvenAFailedOne) {
  WriteConfiguration("<key>initialize_after_remote_config</key><string>TRUE</string>");
  remoteConfig->ScriptInitialize(rv::FakeRemoteConfigAnswer::Succeed());
  remoteConfig->ScriptFetch(rv::FakeRemoteConfigAnswer::Fail());
  Quokit& facade = Start();
  Answer(ConsentType::Analytics, ConsentStatus::Granted);
  DeliverConversionData();
  // Another consent answer triggers a further provider check, which must not start the adverts
  // while the fetch is still open.
  Answer(ConsentType::Profiling, ConsentStatus::Granted);
  RunFor(2.0);
  EXPECT_FALSE(facade.adsInitialized);
  // The first delivery completes the initialisation and the second the failed fetch.
  remoteConfig->DeliverPending();
  remoteConfig->DeliverPending();
  EXPECT_TRUE(facade.adsInitialized);
  world.Tick();
  EXPECT_EQ(initializationStarts, 1);
  EXPECT_EQ(remoteConfig->fetchCalls(), 1);
}

TEST_F(QuokitStartupTest, HuaweiOnlyDeviceDoesNotWaitForAFetchThatNeverRuns) {
  // The configuration asks for a wait, but remote configuration is not even initialised on this
  // device, so waiting for it would hold the adverts back for good.
  WriteConfiguration("<key>initialize_after_remote_config</key><string>TRUE</string>");
  device->hmsOnly = true;
  Start();
  Answer(ConsentType::Analytics, ConsentStatus::Granted);
  DeliverConversionData();
  world.Tick();
  EXPECT_EQ(remoteConfig->initializeCalls(), 0);
  EXPECT_EQ(initializationStarts, 1);
}

// The deep-link wait applies only on the very first launch, on real time, with the key spelled
// "deepling_wait_time"; the second launch finds "Quokit_FIRST_SESSION" at 0.
TEST_F(QuokitStartupTest, FirstLaunchWaitsForTheDeepLinkAndTheSecondDoesNot) {
  WriteConfiguration(
      "<key>wait_for_deeplink</key><string>TRUE</string>"
      "<key>deepling_wait_time</key><string>2.5</string>");
  world->time().SetTimeScale(0.0f);
  EXPECT_TRUE(Start().isFirstSession);
  // The default of 1 makes a missing key fail here, so 0 proves that the first launch stored it.
  EXPECT_EQ(world->prefs().GetInt(Quokit::kFirstSessionKey, 1), 0);
  Answer(ConsentType::Analytics, ConsentStatus::Granted);
  DeliverConversionData();
  // Checks at 2.4 s and 2.6 s enclose the configured 2.5 s. Conversion data is already in, so the
  // deep link is what holds the adverts back.
  RunFor(2.4);
  EXPECT_EQ(initializationStarts, 0);
  RunFor(0.2);
  EXPECT_EQ(initializationStarts, 1);

  Quokit& second = Relaunch();
  EXPECT_FALSE(second.isFirstSession);
  int secondStarts = 0;
  // Subscribed after the relaunch, so that only the second launch counts.
  rv::Subscription counted = Quokit::InitializationStartEvent().Subscribe([&] { ++secondStarts; });
  Answer(ConsentType::Analytics, ConsentStatus::Granted);
  DeliverConversionData();
  // One tick is enough, which shows that no deep-link wait is running.
  world.Tick();
  EXPECT_EQ(secondStarts, 1);
}

TEST_F(QuokitStartupTest, UnreadableDeepLinkWaitMeansSixSeconds) {
  // A comma is not accepted as the decimal sign: the text is taken neither as 2.5 nor as 2, and
  // the six-second default applies, checked at 5.9 s and 6.1 s.
  WriteConfiguration(
      "<key>wait_for_deeplink</key><string>TRUE</string>"
      "<key>deepling_wait_time</key><string>2,5</string>");
  Start();
  Answer(ConsentType::Analytics, ConsentStatus::Granted);
  DeliverConversionData();
  RunFor(5.9);
  EXPECT_EQ(initializationStarts, 0);
  RunFor(0.2);
  EXPECT_EQ(initializationStarts, 1);
}

class AdvertsRunningTest : public QuokitStartupTest {
 protected:
  // Leaves adverts ready to show: consents come first, then the conversion data that releases the
  // start, then time for the simulated fill.
  void StartAdverts() {
    Start();
    Answer(ConsentType::Analytics, ConsentStatus::Granted);
    Answer(ConsentType::PrivacyPolicy, ConsentStatus::Granted);
    DeliverConversionData();
    RunFor(1.0);  // the simulated network fills both formats after 0.1 s
  }
  // Counters are keyed by the event's address, so the event must stay alive while it is counted. A
  // second call for the same event would count each raise twice.
  int Count(rv::Event<>& event) {
    subscriptions_.push_back(event.Subscribe([this, &event] { ++raised_[&event]; }));
    return 0;
  }
  // An event that was never raised gets an entry of zero here.
  int Raised(rv::Event<>& event) { return raised_[&event]; }
  // Subscriptions are dropped along with the totals, so a next round does not add to handlers left
  // from the last.
  void ForgetCounts() {
    subscriptions_.clear();
    raised_.clear();
  }

 private:
  std::vector<rv::Subscription> subscriptions_;
  std::map<rv::Event<>*, int> raised_;
};

// Switching adverts off stops interstitials (ready answers false, a show raises nothing, so
// the game's plain collect is credited at once) and banners, never rewarded videos; only the
// permanent switch survives a relaunch.
TEST_F(AdvertsRunningTest, DisableAdsStopsInterstitialsAndBannersButNotRewardedVideos) {
  for (const bool permanent : {false, true}) {
    SCOPED_TRACE(permanent ? "permanent" : "this process");
    StartAdverts();
    // Ready before the switch, so the false after it is caused by DisableAds and not by a missing
    // fill.
    ASSERT_TRUE(Quokit::IsInterstitialReady("collect"));
    Quokit::DisableAds(permanent);
    EXPECT_FALSE(Quokit::IsInterstitialReady("collect"));
    for (rv::Event<>* event :
         {&Quokit::InterstitialCloseEvent(), &Quokit::InterstitialDisplayEvent(),
          &Quokit::InterstitialFailEvent(), &Quokit::VideoSuccessEvent()}) {
      Count(*event);
    }
    Quokit::ShowInterstitial("collect");
    Quokit::ShowBanner();
    ASSERT_TRUE(Quokit::IsRewardedReady("x3"));
    Quokit::ShowRewarded("x3");
    RunFor(3.0);
    // Counts cannot be negative, so a sum of zero means that none of the three was raised.
    EXPECT_EQ(Raised(Quokit::InterstitialDisplayEvent()) +
                  Raised(Quokit::InterstitialCloseEvent()) +
                  Raised(Quokit::InterstitialFailEvent()),
              0);
    EXPECT_FALSE(BannerMechanism::Instance()->bannerShouldBeShowed);
    EXPECT_EQ(Raised(Quokit::VideoSuccessEvent()), 1);
    // The relaunch keeps the preferences, from which a permanent switch is restored; the other
    // kind is gone with the process.
    EXPECT_EQ(Relaunch().noAds, permanent);
    // The next round is a first launch on a new installation.
    world->prefs().DeleteAll();
    LaunchAgain();
    ForgetCounts();
  }
}

TEST_F(AdvertsRunningTest, InterstitialShowHidesTheBannerAndReportsThroughTheFacade) {
  StartAdverts();
  Count(Quokit::InterstitialDisplayEvent());
  Count(Quokit::InterstitialCloseEvent());
  Quokit::ShowBanner();
  RunFor(0.5);
  Quokit::ShowInterstitial("collect");
  // The flag is set by the show call itself, before time moves on.
  EXPECT_TRUE(BannerMechanism::Instance()->interstitialOnScreen);
  RunFor(3.0);
  EXPECT_EQ(Raised(Quokit::InterstitialDisplayEvent()), 1);
  EXPECT_EQ(Raised(Quokit::InterstitialCloseEvent()), 1);
  const std::vector<std::string> names = analytics->EventNames();
  // The banner was requested as well but adds no ad event; the one counted is the interstitial's.
  EXPECT_EQ(std::count(names.begin(), names.end(), "ad"), 1);
}

TEST_F(QuokitStartupTest, BackFromBackgroundOnlyAfterAPause) {
  Start();
  Answer(ConsentType::Analytics, ConsentStatus::Granted);
  int returns = 0;
  rv::Subscription counted = Quokit::BackFromBackgroundEvent().Subscribe([&] { ++returns; });
  // Taken after the consent, which may already have led to a fetch, so just the fetches caused by
  // returns are compared.
  const int fetchesBefore = remoteConfig->fetchCalls();
  Quokit::OnApplicationPause(false);
  EXPECT_EQ(returns, 0) << "the first resume follows no pause";
  // Repeated pauses or resumes count once: pause, pause, resume, resume is one return, and the
  // next pair makes two.
  Quokit::OnApplicationPause(true);
  Quokit::OnApplicationPause(true);
  EXPECT_EQ(returns, 0);
  Quokit::OnApplicationPause(false);
  Quokit::OnApplicationPause(false);
  EXPECT_EQ(returns, 1);
  Quokit::OnApplicationPause(true);
  Quokit::OnApplicationPause(false);
  EXPECT_EQ(returns, 2);
  EXPECT_EQ(remoteConfig->fetchCalls(), fetchesBefore + 2) << "each return asks for a new fetch";
}

TEST_F(AdvertsRunningTest, DestroyedFacadeAnswersNeutrallyAndIsNeverCreatedAgain) {
  StartAdverts();
  ASSERT_TRUE(Quokit::IsRewardedReady("x3"));
  world->Destroy(*world->Find(Quokit::kObjectName));
  world.Tick();
  // The events are static and still accept subscribers after the facade is gone, which lets the
  // test prove that the shows below raise nothing.
  Count(Quokit::VideoFailEvent());
  Count(Quokit::VideoSuccessEvent());
  Count(Quokit::InterstitialFailEvent());

  Quokit::StartQuokit();
  EXPECT_EQ(Quokit::Instance(), nullptr);
  EXPECT_EQ(Quokit::StartedInstance(), nullptr);
  EXPECT_EQ(world->Find(Quokit::kObjectName), nullptr);
  EXPECT_FALSE(Quokit::IsInterstitialReady("collect"));
  EXPECT_FALSE(Quokit::IsRewardedReady("x3"));
  EXPECT_FALSE(Quokit::IsRewardedShowed());
  Quokit::ShowRewarded("x3");
  Quokit::ShowInterstitial("collect");
  Quokit::ShowBanner();
  Quokit::HideBanner();
  Quokit::StartCachingInterstitial();
  Quokit::DisableAds(true);
  Quokit::SetReviewMode(true);
  Quokit::TrackNoRewardedVideo("x3");
  Quokit::TrackPurchase(rv::StorePurchase{rv::ProductType::Subscription, "sub", "sub.store", "1.99",
                                          "EUR", "{}", "t"});
  // The returned task is already complete, so a caller waiting on it does not hang.
  EXPECT_TRUE(Quokit::ShowConsent().IsCompleted());
  EXPECT_FALSE(Quokit::ShowWifiSettings());
  EXPECT_EQ(Quokit::GetDeviceRegion(), "");
  EXPECT_EQ(Quokit::GetParameter("appId"), "");
  RunFor(2.0);
  EXPECT_EQ(Raised(Quokit::VideoFailEvent()) + Raised(Quokit::VideoSuccessEvent()) +
                Raised(Quokit::InterstitialFailEvent()),
            0);
  EXPECT_TRUE(consent->asked.empty());
  EXPECT_TRUE(activities->started.empty());
  EXPECT_TRUE(attribution->events.empty());
  // DisableAds(true) must not reach the preferences without a facade, or the next launch would
  // start without adverts.
  EXPECT_EQ(world->prefs().GetInt(Quokit::kNoAdsKey, 0), 0);
}

TEST_F(QuokitStartupTest, ReviewModeAsksForTheAdvertisingIdentifierAtMostOnce) {
  Start();
  // Switching review mode off asks nothing; of the two switches to on, the first alone asks.
  Quokit::SetReviewMode(false);
  EXPECT_TRUE(consent->asked.empty());
  Quokit::SetReviewMode(true);
  Quokit::SetReviewMode(true);
  EXPECT_EQ(consent->asked, std::vector<ConsentType>{ConsentType::AdvertisingIdentifier});
}

class ReviewPopupSwitchTest : public QuokitStartupTest,
                              public ::testing::WithParamInterface<const char*> {};

// The question is skipped for each casing of false listed below, and reviewPopupShowed stays unset
// because nothing was shown.
TEST_P(ReviewPopupSwitchTest, SwitchedOffReviewPopupIsNeverAsked) {
  WriteConfiguration(std::string("<key>Quokit_SHOW_IDFA_POPUP</key><string>") + GetParam() +
                     "</string>");
  Start();
  Quokit::SetReviewMode(true);
  EXPECT_TRUE(consent->asked.empty());
  EXPECT_FALSE(Quokit::Instance()->reviewPopupShowed);
}

INSTANTIATE_TEST_SUITE_P(AnyCase, ReviewPopupSwitchTest,
                         ::testing::Values("false", "FALSE", "False"));

TEST_F(QuokitStartupTest, ReviewQuestionThatThrowsIsLoggedOnce) {
  consent->throwOnAsk = true;
  Start();
  // The first call throws inside the consent service and is logged; the attempt still counts as
  // made, so the second neither asks nor logs.
  Quokit::SetReviewMode(true);
  Quokit::SetReviewMode(true);
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "Error while showing popup"), 1);
  consent->throwOnAsk = false;
  consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Denied;
  Relaunch();
  Quokit::SetReviewMode(true);
  // The single entry is the question that threw before the relaunch.
  EXPECT_EQ(consent->asked.size(), 1u) << "a denied identifier is not asked again";
}

TEST_F(QuokitStartupTest,
       ShowConsentAsksPrivacyPolicyAndAnalyticsTogetherAndCompletesWithTheAnswer) {
  Start();
  const auto answered = Quokit::ShowConsent();
  // Both types are combined into one value, so the player gets one question rather than two in a
  // row.
  EXPECT_EQ(consent->asked,
            std::vector<ConsentType>{ConsentType::PrivacyPolicy | ConsentType::Analytics});
  EXPECT_FALSE(answered.IsCompleted());
  consent->AnswerAll();
  EXPECT_TRUE(answered.IsCompleted());
}

// The consent handler has one subscription however often the framework reports its
// initialisation; shutting the framework down ends it and a new initialisation makes it again.
TEST_F(QuokitStartupTest, ConsentHandlerIsSubscribedOnce) {
  Start();
  EXPECT_EQ(consent->subscriberCount(), 1u);
  // Repeated initialisation must not add subscribers, since a second handler would receive the
  // same answer again.
  for (int i = 0; i < 3; ++i) Halvora::Core::InitializationSucceeded().Raise();
  EXPECT_EQ(consent->subscriberCount(), 1u);
  Halvora::Core::WillDeinitialize().Raise();
  EXPECT_EQ(consent->subscriberCount(), 0u);
  Halvora::Core::InitializationSucceeded().Raise();
  EXPECT_EQ(consent->subscriberCount(), 1u);
  Answer(ConsentType::Analytics, ConsentStatus::Granted);
  EXPECT_EQ(attribution->initCalls, 1);

  // A framework started again with another consent service: the handler moves to it.
  Halvora::Core::ShutDown(true);
  auto replacement = std::make_shared<test::ScriptedConsentService>();
  Halvora::Core::Register<test::ScriptedConsentService, Halvora::Privacy::IConsentService>(
      replacement);
  Halvora::Core::InitializationSucceeded().Raise();
  // The old service must be left with no handler, otherwise answers given there would still reach
  // the facade.
  EXPECT_EQ(consent->subscriberCount(), 0u);
  EXPECT_EQ(replacement->subscriberCount(), 1u);
}

// Required identifiers that are missing are logged by name, never by value, read as empty
// text, and the rest of the provider check still runs.
TEST_F(QuokitStartupTest, MissingRequiredKeysAreLoggedByNameAndTheCheckGoesOn) {
  WriteConfiguration("<key>AppsFlyer_appId</key><string>af-app</string>", false);
  Start();
  Answer(ConsentType::Analytics, ConsentStatus::Granted);
  // The same answer again runs the check a second time; the counts of one below show that neither
  // the start nor the log lines repeat.
  Answer(ConsentType::Analytics, ConsentStatus::Granted);
  EXPECT_EQ(attribution->initCalls, 1);
  EXPECT_EQ(attribution->devKey, "");
  EXPECT_EQ(facebook->initAppIds, std::vector<std::string>{""});
  EXPECT_EQ(remoteConfig->initializeCalls(), 1);
  EXPECT_EQ(
      world.console.Count(rv::LogChannel::Error, "'AppsFlyer_devKey'; it is used as empty text"),
      1);
  EXPECT_EQ(
      world.console.Count(rv::LogChannel::Error, "'Facebook_appId'; it is used as empty text"), 1);
  // The value that is present must not show up in any error text.
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "af-app"), 0);
  DeliverConversionData();
  world.Tick();
  EXPECT_EQ(initializationStarts, 1);
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "'IronSource_id'; it is used as empty text"),
            1);
}

rv::StorePurchase Subscription() {
  return {rv::ProductType::Subscription, "sub", "sub.store", "1.99", "EUR", "{}", "t-1"};
}

// A subscription goes to subscription reporting and the conversion reporter's subscription
// notice; with no reporter (switched off locally, on remotely) it takes the attribution path.
TEST_F(QuokitStartupTest, SubscriptionWithoutReporterTakesTheAttributionPath) {
  // The local FALSE decides at Start, before the fetch, that no reporter is created. The remote
  // TRUE arrives later: lookups then return it, but the reporter is still absent, so the purchase
  // takes the other path.
  WriteConfiguration("<key>QK_SUB_TRACKING</key><string>FALSE</string>");
  remoteConfig->ScriptInitialize(rv::FakeRemoteConfigAnswer::Succeed());
  remoteConfig->ScriptFetch(rv::FakeRemoteConfigAnswer::List({{"QK_SUB_TRACKING", "TRUE"}}));
  Start();
  Answer(ConsentType::Analytics, ConsentStatus::Granted);
  remoteConfig->DeliverPending();
  remoteConfig->DeliverPending();
  ASSERT_EQ(Quokit::GetParameter("QK_SUB_TRACKING"), "TRUE");
  EXPECT_FALSE(HasChild(SubscriptionReporter::kObjectName));
  Quokit::TrackPurchase(Subscription());
  ASSERT_EQ(attribution->events.size(), 1u);
  EXPECT_EQ(attribution->events[0].name, "af_subscribe");
}

TEST_F(QuokitStartupTest, SubscriptionWithReporterGoesToSubscriptionReportingOnly) {
  Start();
  Answer(ConsentType::Analytics, ConsentStatus::Granted);
  ASSERT_TRUE(HasChild(SubscriptionReporter::kObjectName));
  // The subscription is handed over through this call, and attribution stays empty, so it is not
  // reported twice.
  Quokit::TrackTenjinPurchase(Subscription());
  EXPECT_TRUE(attribution->events.empty());
  auto* reporter = dynamic_cast<ConversionReporter*>(IConversionReporter::Current());
  ASSERT_NE(reporter, nullptr);
  EXPECT_EQ(reporter->subscriptionNotices(), 1);
  EXPECT_STREQ(reporter->kind(), "ConversionReporter");
}

TEST_F(QuokitStartupTest, MidCoreGamesUseTheMidCoreConversionReporter) {
  // Lower-case true is accepted, and the reporter is in place after Start with no consent given.
  WriteConfiguration("<key>QK_MidCore</key><string>true</string>");
  Start();
  EXPECT_NE(dynamic_cast<MidCoreConversionReporter*>(IConversionReporter::Current()), nullptr);
}

TEST_F(QuokitStartupTest, StartCreatesTheNamedChildrenOnceAndTheVersionIsFixed) {
  Quokit& facade = Start();
  // The object count shows that a second start adds nothing, neither a facade nor children.
  const std::size_t objects = world->objectCount();
  Quokit::StartQuokit();
  EXPECT_EQ(Quokit::StartedInstance(), &facade);
  EXPECT_EQ(world->objectCount(), objects);
  for (const char* name :
       {"InterstitialMechanism", "RewardedMechanism", "FirebaseManager", "SubscriptionReporter",
        "WhitelistMechanism", "DeviceRegionMechanism", "BannerMechanism"}) {
    rv::GameObject* child = world->Find(name);
    ASSERT_NE(child, nullptr) << name;
    // Find matches by name alone, so the parent is compared separately.
    EXPECT_EQ(child->transform().parent(), &facade.transform()) << name;
  }
  EXPECT_STREQ(QuokitVersion::Version, "1.24.10");
}

TEST_F(QuokitStartupTest, WifiSettingsOpenThroughTheActivityAndAFailureIsReported) {
  Start();
  EXPECT_TRUE(Quokit::ShowWifiSettings());
  // The attempt is still recorded when it fails, hence two entries for one success; the failure
  // comes back as false and as one logged error, not as an exception.
  activities->failure = "no activity";
  EXPECT_FALSE(Quokit::ShowWifiSettings());
  EXPECT_EQ(activities->started, (std::vector<std::string>{"android.settings.WIFI_SETTINGS",
                                                           "android.settings.WIFI_SETTINGS"}));
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "no activity"), 1);
}

}  // namespace
}  // namespace sdk
