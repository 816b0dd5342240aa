/*
 * Drives the interstitial, rewarded and banner mechanisms with scripted providers and a scripted
 * cross-promotion source, and checks which source serves each request and how it ends. The fixture
 * creates mechanisms under the facade and finishes cross-promotion adverts by hand, while provider
 * adverts run by themselves as the world ticks. Show calls must return before their outcome
 * arrives, so the tests look at the counters first and then advance time until the event comes.
 * The banner fixture joins all three mechanisms, because a banner comes back when a full-screen
 * advert ends. Remote values are fetched before the step that depends on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "sdk/adverts/BannerMechanism.h"
#include "sdk/adverts/InterstitialMechanism.h"
#include "sdk/adverts/RewardedMechanism.h"
#include "tests/sdk/adverts/AdvertTestProcess.h"

namespace sdk {
namespace {

using Halvora::CrossPromo::AdUnit;
using Halvora::CrossPromo::ScriptedAd;
using test::ProviderKind;

class MechanismTest : public test::AdvertTestProcess {
 protected:
  // Adds a T under the facade and initialises it at once, except for BannerMechanism, which gets
  // no Initialize call from here. The check is made at compile time, so T needs Initialize only if
  // it is not the banner. The caller gets a reference and does not own the object.
  template <class T>
  T& Mechanism() {
    T& mechanism = AddChild<T>(*facade, T::kObjectName);
    if constexpr (!std::is_same_v<T, BannerMechanism>) mechanism.Initialize();
    return mechanism;
  }
  // Finishes the cross-promotion advert that is being shown, if one is.
  void FinishCrossPromo(AdUnit unit, bool granted) {
    for (const auto& issued : crossPromo.issued) {
      // The cast gives null for an issued advert of another type, such as ScriptedPlainAd, and the
      // loop then passes over it.
      auto ad = std::dynamic_pointer_cast<ScriptedAd>(issued);
      if (ad && ad->unit() == unit && ad->showCalls == 1 && ad->destroyCalls == 0 &&
          !finished_.contains(ad.get())) {
        // showCalls stays at 1 after an advert has ended, so without this set a later call would
        // finish the same advert again. The addresses serve only as identities.
        finished_.insert(ad.get());
        ad->FinishShown();
        ad->FinishHidden(granted);
      }
    }
  }
  // Sums the show calls over all scripted adverts of the unit issued so far, finished ones
  // included. Callers therefore compare the sum before and after a request instead of reading it
  // as a count of adverts on screen.
  int CrossPromoShows(AdUnit unit) const {
    int shows = 0;
    for (const auto& issued : crossPromo.issued) {
      if (auto ad = std::dynamic_pointer_cast<ScriptedAd>(issued); ad && ad->unit() == unit)
        shows += ad->showCalls;
    }
    return shows;
  }
  std::set<const void*> finished_;
};

// Which source serves each request, for a table of intervals and sources.
TEST_F(MechanismTest, InterstitialsAlternateWithCrossPromotionByInterval) {
  struct Case {
    const char* interval;
    bool provider;
    bool crossPromo;
    std::string expected;  // P: provider, C: cross-promotion, F: failure
  };
  // With interval 3 and both sources, every third request goes to cross-promotion, which gives
  // PPCPPC. With interval 0 and no provider every request goes there. The length of the expected
  // string also sets the number of requests.
  const Case cases[] = {
      {"-1", false, true, "FF"},  {"0", false, true, "CC"},   {"3", true, true, "PPCPPC"},
      {"3", true, false, "PPPP"}, {"abc", true, true, "PPP"},
  };
  for (const Case& c : cases) {
    crossPromo.SetEndless(AdUnit::Interstitial, c.crossPromo);
    FetchRemote({{"RuveInterstitialInterval", c.interval}});
    auto& mechanism = Mechanism<InterstitialMechanism>();
    MediationProvider* provider = c.provider ? &CreateProvider(ProviderKind::MoPub) : nullptr;
    if (provider) {
      mechanism.SetAdsProvider(provider);
      // Without this wait the first request could find no provider advert, and the row would then
      // test loading instead of the interval.
      ASSERT_TRUE(RunUntil([&] { return provider->IsInterstitialReady("I_COLLECT"); }));
    }
    std::string got;
    int ends = 0;
    rv::Subscription closed = mechanism.InterstitialCloseEvent().Subscribe([&] { ++ends; });
    int fails = 0;
    rv::Subscription failed = mechanism.InterstitialFailEvent().Subscribe([&] { ++ends, ++fails; });
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      // Both counters are read before the call, so the one that has risen afterwards names the
      // source. If neither has risen, the request is recorded as a failure.
      const int providerShows = network->CountCalls("show interstitial");
      const int crossPromoShows = CrossPromoShows(AdUnit::Interstitial);
      mechanism.ShowInterstitial("I_COLLECT");
      // Each of the i earlier requests has ended once, so the counter must still be i here: 0 on
      // the first pass, 1 on the second.
      EXPECT_EQ(ends, static_cast<int>(i)) << "never inside the show call";
      got += network->CountCalls("show interstitial") > providerShows  ? 'P'
             : CrossPromoShows(AdUnit::Interstitial) > crossPromoShows ? 'C'
                                                                       : 'F';
      // Does nothing when the provider served the request or it failed, since no unfinished
      // cross-promotion advert has been shown then.
      FinishCrossPromo(AdUnit::Interstitial, false);
      ASSERT_TRUE(RunUntil([&] { return ends == static_cast<int>(i) + 1; }))
          << c.interval << " request " << i;
      // The provider needs time to load its next advert, or the next request could miss it and
      // change the pattern.
      if (provider) RunUntil([&] { return provider->IsInterstitialReady("I_COLLECT"); });
    }
    EXPECT_EQ(got, c.expected) << "interval " << c.interval;
    // Time runs on after the last request so that a late second outcome would still be counted.
    RunFor(2.0);
    EXPECT_EQ(ends, static_cast<int>(c.expected.size())) << "exactly one outcome per request";
    EXPECT_EQ(fails, std::count(c.expected.begin(), c.expected.end(), 'F'));
    // Every row builds its own mechanism and provider, so the old pair is destroyed and a frame
    // passes before the next row starts.
    world->Destroy(mechanism.gameObject());
    if (provider) world->Destroy(provider->gameObject());
    world.Tick(0.02);
  }
}

// A held cross-promotion advert must not make the mechanism ready once the interval turns
// negative; a second provider assignment is ignored.
TEST_F(MechanismTest, InterstitialReadinessFollowsTheInterval) {
  crossPromo.SetEndless(AdUnit::Interstitial, true);
  FetchRemote({{"RuveInterstitialInterval", "2"}});
  auto& mechanism = Mechanism<InterstitialMechanism>();
  EXPECT_EQ(mechanism.cpInterstitialInterval, 2);
  EXPECT_TRUE(mechanism.cpInterstitial().held()) << "a positive interval loads one at once";
  FetchRemote({{"RuveInterstitialInterval", ""}});
  EXPECT_EQ(mechanism.cpInterstitialInterval, 2) << "empty keeps the interval";
  FetchRemote({{"RuveInterstitialInterval", "-1"}});
  // No provider has been assigned yet, so only a held cross-promotion advert could make the
  // mechanism ready. The next check shows that it was destroyed, and exactly once.
  EXPECT_FALSE(mechanism.IsInterstitialReady("I_COLLECT"));
  EXPECT_EQ(crossPromo.last(AdUnit::Interstitial)->destroyCalls, 1);

  MediationProvider& first = CreateProvider(ProviderKind::MoPub);
  MediationProvider& second = CreateProvider(ProviderKind::IronSource);
  mechanism.SetAdsProvider(&first);
  mechanism.SetAdsProvider(&second);
  EXPECT_EQ(mechanism.AdsProvider(), &first);
}

TEST_F(MechanismTest, RewardedAlternatesAndReducesCrossPromotionToOneOutcome) {
  crossPromo.SetEndless(AdUnit::Rewarded, true);
  FetchRemote({{"RuveRewardedInterval", "2"}});
  auto& mechanism = Mechanism<RewardedMechanism>();
  MediationProvider& provider = CreateProvider(ProviderKind::IronSource);
  mechanism.SetAdsProvider(&provider);
  std::string outcomes;
  rv::Subscription s1 = mechanism.VideoSuccessEvent().Subscribe([&] { outcomes += 'S'; });
  rv::Subscription s2 = mechanism.VideoCanceledEvent().Subscribe([&] { outcomes += 'C'; });
  rv::Subscription s3 =
      mechanism.VideoFailEvent().Subscribe([&](const std::string&) { outcomes += 'F'; });
  std::string sources;
  for (int i = 0; i < 4; ++i) {
    // Waiting for readiness means that some source can serve the request. The test below can then
    // take every show that is not the provider's for a cross-promotion one.
    ASSERT_TRUE(RunUntil([&] { return mechanism.IsRewardedReady("RV_COLLECTX3"); }));
    const int providerShows = network->CountCalls("show rewarded");
    mechanism.ShowRewarded("RV_COLLECTX3");
    sources += network->CountCalls("show rewarded") > providerShows ? 'P' : 'C';
    // Only request 1 grants the reward. Requests 1 and 3 are the cross-promotion ones, so request
    // 1 ends in S and request 3 in C, while the provider's requests 0 and 2 end in S. In outcomes
    // C means cancelled, in sources it means cross-promotion.
    FinishCrossPromo(AdUnit::Rewarded, i == 1);
    ASSERT_TRUE(RunUntil([&] { return outcomes.size() == static_cast<std::size_t>(i) + 1; }));
  }
  EXPECT_EQ(sources, "PCPC");
  EXPECT_EQ(outcomes, "SSSC")
      << "the provider's watched videos succeed; the cross-promotion reward decides";
  EXPECT_TRUE(mechanism.cpRewarded().held()) << "a used advert is replaced at once";

  // An advert of the wrong kind is destroyed, not just dropped.
  auto plain = std::make_shared<Halvora::CrossPromo::ScriptedPlainAd>();
  // The order matters: the negative interval drops the held advert, the endless supply is switched
  // off so that the queued advert is the next one given out, and the positive interval then causes
  // a new request.
  FetchRemote({{"RuveRewardedInterval", "-1"}});
  crossPromo.SetEndless(AdUnit::Rewarded, false);
  crossPromo.Queue(AdUnit::Rewarded, plain);
  FetchRemote({{"RuveRewardedInterval", "1"}});
  EXPECT_EQ(plain->destroyCalls, 1);
  EXPECT_FALSE(mechanism.cpRewarded().held());
}

TEST_F(MechanismTest, RewardedWithoutAnySourceFailsAfterTheFrameWithThePlacement) {
  auto& mechanism = Mechanism<RewardedMechanism>();
  std::vector<std::string> fails;
  rv::Subscription sub =
      mechanism.VideoFailEvent().Subscribe([&](const std::string& p) { fails.push_back(p); });
  EXPECT_FALSE(mechanism.IsRewardedReady("RV_NEW_UNLOCK"));
  mechanism.ShowRewarded("RV_NEW_UNLOCK");
  EXPECT_TRUE(fails.empty());
  // One frame is enough for the failure to arrive; the check before it shows that it did not come
  // from inside the call.
  world.Tick(0.02);
  EXPECT_EQ(fails, std::vector<std::string>{"RV_NEW_UNLOCK"});
}

class BannerTest : public MechanismTest {
 protected:
  // Builds everything in the constructor, so the facade and the network must already exist when
  // the base constructors are done; SetUp would be too late for them. The provider goes to the
  // full-screen mechanisms but not to the banner, so that each test chooses when the banner gets
  // it.
  BannerTest() {
    interstitials = &Mechanism<InterstitialMechanism>();
    rewarded = &Mechanism<RewardedMechanism>();
    banner = &Mechanism<BannerMechanism>();
    banner->FollowFullscreenEnds(*interstitials, *rewarded);
    provider = &CreateProvider(ProviderKind::MoPub);
    interstitials->SetAdsProvider(provider);
    rewarded->SetAdsProvider(provider);
    RunFor(0.3);
  }
  InterstitialMechanism* interstitials = nullptr;
  RewardedMechanism* rewarded = nullptr;
  BannerMechanism* banner = nullptr;
  MediationProvider* provider = nullptr;
};

TEST_F(BannerTest, DefaultsShowTheProviderBannerAndNeverRotateIt) {
  EXPECT_EQ(BannerMechanism::Instance(), banner);
  banner->ShowBanner();
  EXPECT_FALSE(banner->bannerOnScreen) << "no provider yet: nothing shown, the banner stays wanted";
  EXPECT_TRUE(banner->bannerShouldBeShowed);
  banner->SetAdsProvider(provider);
  // Hides and restores in one go: the banner returns because bannerShouldBeShowed stayed true from
  // the earlier ShowBanner.
  banner->FullscreenAdShowed();
  banner->AfterFullscreenAd();
  EXPECT_TRUE(banner->bannerOnScreen);
  EXPECT_EQ(banner->refreshTimer, 20.0f);
  EXPECT_EQ(banner->interval, 0);
  // 100 s is five refresh periods of 20 s, yet there is one load and no hide, so interval 0 means
  // no rotation.
  RunFor(100.0);
  EXPECT_EQ(network->CountCalls("load banner"), 1);
  EXPECT_EQ(network->CountCalls("banner hidden"), 0);
  EXPECT_TRUE(network->BannerPresentation().visible);
}

TEST_F(BannerTest, RefreshTimeValues) {
  banner->SetAdsProvider(provider);
  struct Case {
    const char* text;
    float period;
  };
  // The order of the rows matters. "abc" cannot be parsed and keeps the 7.5 of the row before it,
  // whereas 0 and -5 can be parsed but go back to 20 without a warning.
  for (const Case& c : {Case{"7.5", 7.5f}, Case{"abc", 7.5f}, Case{"0", 20.0f}, Case{"-5", 20.0f},
                        Case{"NaN", 20.0f}, Case{"", 20.0f}}) {
    FetchRemote({{"BannerRefreshTime", c.text}});
    // Showing the banner again starts the timer from the new period. No frame runs before the
    // check, so the value can be compared exactly.
    banner->HideBanner(true);
    banner->ShowBanner();
    EXPECT_EQ(banner->refreshTimer, c.period) << c.text;
  }
  EXPECT_EQ(world.console.Count(rv::LogChannel::Warning, "ruve banner time refresh parse error: "),
            2)
      << "abc and NaN";
}

// Interval 3: banners 0, 3, 6 are cross-promotion ones, rotated every 20 s of real time even
// with the game clock stopped; a provider banner that appears meanwhile is hidden again.
TEST_F(BannerTest, RotationMixesCrossPromotionEveryPeriodOfRealTime) {
  world->time().SetTimeScale(0.0f);
  crossPromo.SetEndless(AdUnit::Banner, true);
  FetchRemote({{"RuveBannerInterval", "3"}});
  banner->SetAdsProvider(provider);
  banner->ShowBanner();
  EXPECT_TRUE(banner->ruveOnScreen);
  // Banner 0 is already up, so its letter is written here and the loop adds the six that follow.
  // Unlike the interstitial pattern, this one starts with cross-promotion.
  std::string kinds = "C";
  provider->ShowBanner();  // a stray provider banner while the cross-promotion one is up
  ASSERT_TRUE(RunUntil([&] { return provider->isBannerCached; }));
  // The stray banner has only just arrived; the catcher gets one more frame to hide it.
  world.Tick(0.02);
  EXPECT_FALSE(network->BannerPresentation().visible) << "the catcher hides it";
  for (int i = 0; i < 6; ++i) {
    const int before = banner->count;
    // The limit is one 20 s period and 1 s to spare, so a missed rotation fails here instead of
    // being taken for a slow one.
    ASSERT_TRUE(RunUntil([&] { return banner->count > before; }, 21.0));
    kinds += banner->ruveOnScreen ? 'C' : 'P';
  }
  EXPECT_EQ(kinds, "CPPCPPC");
  // Each showing lasts a little over one period, so every cross-promotion banner is replaced.
  EXPECT_EQ(crossPromo.requests(AdUnit::Banner), 3);
}

TEST_F(BannerTest, FullScreenAdvertsHideTheBannerUntilTheyEnd) {
  banner->SetAdsProvider(provider);
  banner->ShowBanner();
  ASSERT_TRUE(RunUntil([&] { return network->BannerPresentation().visible; }));
  banner->FullscreenAdShowed();
  EXPECT_FALSE(banner->bannerOnScreen);
  interstitials->ShowInterstitial("I_COLLECT");
  // Nothing calls the banner directly here. It returns through FollowFullscreenEnds, when the
  // interstitial mechanism reports its end.
  ASSERT_TRUE(RunUntil([&] { return banner->bannerOnScreen; }));
  EXPECT_FALSE(banner->interstitialOnScreen);

  banner->FullscreenAdShowed();
  banner->HideBanner(true);  // the game hides it meanwhile
  rewarded->ShowRewarded("RV_COLLECTX3");
  // That something does not happen can only be seen by letting time pass, hence a fixed run and
  // not a RunUntil.
  RunFor(4.0);
  EXPECT_FALSE(banner->bannerOnScreen) << "a banner hidden by the game stays hidden";
}

}  // namespace
}  // namespace sdk
