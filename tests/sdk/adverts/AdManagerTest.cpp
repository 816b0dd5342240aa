#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "sdk/adverts/AdManager.h"
#include "tests/support/ScriptedAdvertFacade.h"
#include "tests/support/TestWorld.h"

namespace sdk::test {
namespace {

using Calls = std::vector<std::string>;

// The policy on a scripted facade, in a world whose game time the test moves by hand.
class AdManagerTest : public ::testing::Test {
 protected:
  AdManagerTest() { StartPolicy(); }
  ~AdManagerTest() override { AdManager::SetFacade(nullptr); }

  // A new policy in a new world: the policy's state belongs to its world (a table's rows each
  // start over).
  void StartPolicy() {
    world_.reset();
    world_ = std::make_unique<rv::test::TestWorld>();
    played_ = 0.0;
    AdManager::SetFacade(&facade);
    w()->CreateGameObject("AdManager").AddComponent<AdManager>();
    w().Tick(0.0);  // the first frame: the game clock counts the frames after it
  }
  rv::test::TestWorld& w() { return *world_; }

  // Frames (at time scale 1) until the game clock reads `seconds` since the policy was
  // created. Steps of 0.25 s are exact in binary, so 39.9 is 39.9 and not 40.
  void ReachGameTime(double seconds) {
    while (played_ < seconds - 1e-9) {
      const double step = std::min(0.25, seconds - played_);
      w().Tick(step);
      played_ += step;
    }
  }
  void MoreGameSeconds(double seconds) { ReachGameTime(played_ + seconds); }

  AdManager::Callback Record(Calls& calls, std::string name) {
    return [&calls, name] { calls.push_back(name); };
  }
  AdManager::VideoCallback RecordResult(Calls& calls, std::string name) {
    return [&calls, name](bool watched) {
      calls.push_back(name + (watched ? " watched" : " not watched"));
    };
  }
  // One interstitial request; whether the facade was asked to show one.
  bool RequestInterstitial(Calls& calls, const std::string& name = "finished") {
    const std::size_t shown = facade.interstitialShows.size();
    AdManager::ShowInterstitial(AdVariant::I_COLLECT, Record(calls, name));
    return facade.interstitialShows.size() > shown;
  }

  ScriptedAdvertFacade facade;  // outlives the world: the policy's subscriptions end with it

 private:
  std::unique_ptr<rv::test::TestWorld> world_;
  double played_ = 0.0;
};

TEST_F(AdManagerTest, CreationStartsTheFacadeAndTheBannerFollowsInitialisation) {
  EXPECT_EQ(facade.starts, 1);
  w().Tick();
  EXPECT_EQ(facade.bannerRequests, 0);
  facade.Raise(FacadeEvent::InitializationStart);
  EXPECT_EQ(facade.bannerRequests, 1);

  // Initialisation that began before the policy's first frame is not waited for.
  ScriptedAdvertFacade late;
  late.initializationComplete = true;
  AdManager::SetFacade(&late);
  w()->CreateGameObject("LateAdManager").AddComponent<AdManager>();
  w().Tick();
  EXPECT_EQ(late.bannerRequests, 1);
}

TEST_F(AdManagerTest, AnInterstitialNeedsFortySecondsOfGameTime) {
  Calls calls;
  ReachGameTime(39.9);
  EXPECT_FALSE(RequestInterstitial(calls));
  EXPECT_EQ(calls, Calls{"finished"}) << "answered at once";
  EXPECT_TRUE(facade.readinessAsked.empty()) << "the counters are tested before the facade";

  ReachGameTime(40.0);
  EXPECT_TRUE(RequestInterstitial(calls));
  EXPECT_EQ(calls.size(), 1u) << "the shown one answers when it ends";
  EXPECT_EQ(facade.interstitialShows, Calls{"I_COLLECT"});
  facade.Raise(FacadeEvent::InterstitialClose);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AdManagerTest, ACloseRestartsTheFortySecondsAndAFailureDoesNot) {
  Calls calls;
  ReachGameTime(40.0);
  ASSERT_TRUE(RequestInterstitial(calls));
  ReachGameTime(40.5);
  facade.Raise(FacadeEvent::InterstitialClose);

  // Ticks keep their phase: the next ones come at 41, 42 ... so 40 of them are in at 80.
  ReachGameTime(79.9);
  EXPECT_FALSE(RequestInterstitial(calls));
  ReachGameTime(80.0);
  ASSERT_TRUE(RequestInterstitial(calls));
  facade.Raise(FacadeEvent::InterstitialFail);

  MoreGameSeconds(0.5);
  EXPECT_TRUE(RequestInterstitial(calls)) << "a failure does not restart the count";
}

TEST_F(AdManagerTest, TheCountStandsStillAtTimeScaleZero) {
  Calls calls;
  w()->time().SetTimeScale(0.0f);
  w().Tick(0.25, 400);  // 100 s of real time
  EXPECT_FALSE(RequestInterstitial(calls));

  w()->time().SetTimeScale(1.0f);
  ReachGameTime(39.9);
  EXPECT_FALSE(RequestInterstitial(calls));
  ReachGameTime(40.0);
  EXPECT_TRUE(RequestInterstitial(calls));
}

// Each interstitial request is answered exactly once, whatever the facade raises afterwards.
TEST_F(AdManagerTest, EveryInterstitialRequestIsAnsweredExactlyOnce) {
  struct Row {
    const char* name;
    bool ready;
    bool secondWhilePending;
    std::vector<FacadeEvent> later;
    Calls expected;
    std::size_t shows;
  };
  const std::vector<Row> rows = {
      {"unavailable", false, false, {}, {"first"}, 0},
      {"unavailable, then an unrelated close and failure",
       false,
       false,
       {FacadeEvent::InterstitialClose, FacadeEvent::InterstitialFail},
       {"first"},
       0},
      {"shown, then closed",
       true,
       false,
       {FacadeEvent::InterstitialClose, FacadeEvent::InterstitialClose},
       {"first"},
       1},
      {"shown, then failed",
       true,
       false,
       {FacadeEvent::InterstitialFail, FacadeEvent::InterstitialClose},
       {"first"},
       1},
      {"a second request while the first is pending",
       true,
       true,
       {FacadeEvent::InterstitialClose},
       {"second", "first"},
       1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartPolicy();
    facade.interstitialShows.clear();
    facade.interstitialReady = row.ready;
    MoreGameSeconds(40.0);

    Calls calls;
    RequestInterstitial(calls, "first");
    if (row.secondWhilePending) {
      EXPECT_FALSE(RequestInterstitial(calls, "second"));
    }
    for (FacadeEvent event : row.later) facade.Raise(event);
    EXPECT_EQ(calls, row.expected);
    EXPECT_EQ(facade.interstitialShows.size(), row.shows);
  }
}

// The result callback runs once with the first outcome; the started callback when the video
// appears, or right after the result when none could be shown.
TEST_F(AdManagerTest, EveryRewardedRequestIsAnsweredExactlyOnce) {
  struct Row {
    const char* name;
    bool ready;
    bool secondWhilePending;
    std::vector<FacadeEvent> later;
    Calls expected;
  };
  using E = FacadeEvent;
  const std::vector<Row> rows = {
      {"granted",
       true,
       false,
       {E::VideoDisplay, E::VideoSuccess, E::VideoSuccess},
       {"started", "result watched"}},
      {"cancelled",
       true,
       false,
       {E::VideoDisplay, E::VideoCancel, E::VideoSuccess},
       {"started", "result not watched"}},
      {"failed before it appeared",
       true,
       false,
       {E::VideoFail, E::VideoDisplay, E::VideoSuccess},
       {"result not watched"}},
      {"unavailable",
       false,
       false,
       {E::VideoDisplay, E::VideoSuccess},
       {"result not watched", "started"}},
      {"a second request while the first is pending",
       true,
       true,
       {E::VideoDisplay, E::VideoSuccess},
       {"second result not watched", "second started", "started", "result watched"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartPolicy();
    facade.rewardedShows.clear();
    facade.rewardedReadyByDefault = row.ready;

    Calls calls;
    AdManager::ShowRewarded(AdVariant::RV_COLLECTX3, RecordResult(calls, "result"), "",
                            Record(calls, "started"));
    if (row.secondWhilePending) {
      AdManager::ShowRewarded(AdVariant::RV_COLLECTX3, RecordResult(calls, "second result"), "",
                              Record(calls, "second started"));
    }
    for (FacadeEvent event : row.later) facade.Raise(event);
    EXPECT_EQ(calls, row.expected);
    EXPECT_EQ(facade.rewardedShows.size(), row.ready ? 1u : 0u);
  }
}

// A facade that never answers holds each request only for the time-out, counted in real time
// (the game is paused behind an advert); then the request ends as not shown, with a warning,
// and the next request of its kind is shown again.
TEST_F(AdManagerTest, ARequestWithoutOutcomeEndsAfterTheTimeOut) {
  Calls calls;
  ReachGameTime(40.0);
  ASSERT_TRUE(RequestInterstitial(calls));
  AdManager::ShowRewarded(AdVariant::RV_COLLECTX3, RecordResult(calls, "result"));
  ASSERT_EQ(facade.rewardedShows.size(), 1u);
  w()->time().SetTimeScale(0.0f);

  w().Tick(1.0, AdManager::kOutcomeTimeoutSeconds - 1);
  AdManager::ShowRewarded(AdVariant::RV_COLLECTX3, RecordResult(calls, "blocked"));
  EXPECT_EQ(calls, Calls{"blocked not watched"}) << "still pending just before the time-out";

  w().Tick(1.0);
  EXPECT_EQ(calls, (Calls{"blocked not watched", "result not watched", "finished"}));
  EXPECT_EQ(w().console.Count(rv::LogChannel::Warning, "never ended"), 2);

  w()->time().SetTimeScale(1.0f);
  AdManager::ShowRewarded(AdVariant::RV_COLLECTX3, RecordResult(calls, "next"));
  EXPECT_EQ(facade.rewardedShows.size(), 2u) << "the next video is shown";
  facade.Raise(FacadeEvent::VideoSuccess);
  EXPECT_EQ(calls.back(), "next watched");
  w().Tick(1.0, 10);
  EXPECT_EQ(w().console.Count(rv::LogChannel::Warning, "never ended"), 2);
}

TEST_F(AdManagerTest, AnUpgradePlacementIsTheSameTextForReadinessAndShow) {
  facade.rewardedReadyByDefault = false;
  facade.rewardedReady["RV_MENU_UPGRADE_THOR"] = true;
  EXPECT_TRUE(AdManager::IsRewardedAvailable(AdVariant::RV_MENU_UPGRADE_, "THOR"));
  EXPECT_FALSE(AdManager::IsRewardedAvailable(AdVariant::RV_MENU_UPGRADE_, "FLASH"));

  Calls calls;
  AdManager::ShowRewarded(AdVariant::RV_MENU_UPGRADE_, RecordResult(calls, "result"), "THOR");
  EXPECT_EQ(facade.rewardedShows, Calls{"RV_MENU_UPGRADE_THOR"});
  EXPECT_EQ(facade.readinessAsked,
            (Calls{"RV_MENU_UPGRADE_THOR", "RV_MENU_UPGRADE_FLASH", "RV_MENU_UPGRADE_THOR"}));
  EXPECT_EQ(PlacementName(AdVariant::RV_NEW_UNLOCK, ""), "RV_NEW_UNLOCK");
}

}  // namespace
}  // namespace sdk::test
