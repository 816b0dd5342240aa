/*
 * Drives a CrossPromoService from catalogue to advert and checks what reaches the web view, the
 * event subscribers, the console, the URL opener and the click and impression targets. Start
 * installs a configuration and initialises the service, which hands ScriptedSource its controller
 * lookup; Deliver needs that lookup, so Start comes first. Deliver then pushes a catalogue and
 * answers the downloads, and Get fetches an advert to show. Web view reports arrive on a later
 * world.Tick, so tests tick before checking events. The web view, URL opener and Configuration are
 * process-wide, and the fixture puts the previous ones back when it is destroyed.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/Configuration.h"
#include "framework/crosspromo/AdUnitControllers.h"
#include "framework/crosspromo/BannerAd.h"
#include "framework/crosspromo/BannerController.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/EmbeddedSquareAd.h"
#include "framework/crosspromo/InterstitialAd.h"
#include "framework/crosspromo/InterstitialController.h"
#include "framework/crosspromo/InvalidOperationError.h"
#include "framework/crosspromo/RewardedAd.h"
#include "framework/crosspromo/RewardedAdEventListener.h"
#include "framework/crosspromo/RewardedController.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/DesktopPackageManager.h"
#include "platform/android/DesktopUrlOpener.h"
#include "platform/android/DesktopWebViewAdverts.h"
#include "tests/framework/crosspromo/CrossPromoTestSupport.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/support/TestWorld.h"

namespace Halvora::CrossPromo {
namespace {

using rv::LogChannel;
using Utility::ThreadUtility;

// The catalogue arrives through this source.
class ScriptedSource final : public IWaterfallsSource {
 public:
  // Static because the service builds its own source through the registered factory, so a test has
  // no instance to ask. It is filled during service initialisation and emptied again on
  // Deinitialize.
  static inline AdControllerLookup lookup;
  void Initialize(AdControllerLookup getAdController) override {
    lookup = std::move(getAdController);
  }
  void Deinitialize() override { lookup = nullptr; }
};

// Counts what it is offered; clicks stay pending until the test answers them.
class HeldClickTarget final : public IClickTarget, public IImpressionTarget {
 public:
  // These lists are static for the same reason as the lookup above: the instances belong to the
  // service. They outlive a test, so the fixture constructor clears them.
  static inline std::vector<DisplayedAdInfo> clicks;
  static inline std::vector<DisplayedAdInfo> impressions;
  static inline std::vector<Utility::TaskCompletionSource<bool>> pending;
  // Higher than the 80 and -1000 that ClickTargetTest expects from the redirecting and default
  // click targets.
  std::int32_t Priority() const override { return 500; }
  void Initialize() override {}
  void Deinitialize() override {}
  Utility::Task<bool> ExecuteClick(AdUnit, DisplayedAdInfo info) override {
    clicks.push_back(info);
    // Each click gets its own completion source, stored in the order of arrival. The returned task
    // stays incomplete until a test calls TrySetResult on that entry, which lets it act while a
    // click is in flight.
    pending.emplace_back();
    return pending.back().GetTask();
  }
  Utility::Task<bool> ExecuteImpression(AdUnit, DisplayedAdInfo info) override {
    impressions.push_back(info);
    // Impressions are answered at once; only their number and advert matter to the tests.
    return Utility::Task<bool>::FromResult(true);
  }
};

// Events of one advert in the order raised.
struct EventLog {
  std::vector<std::string> events;
  std::vector<rv::Subscription> subscriptions;
  // The handlers capture this, so a log must stay where it is once it has started watching.
  void Watch(IAd& ad) {
    // The first element spells out the pair type and the other braces convert to it. The name is
    // copied into a string that the handler owns.
    for (auto [event, name] : {std::pair{&ad.Shown(), "Shown"},
                               {&ad.ShowFailed(), "ShowFailed"},
                               {&ad.Hidden(), "Hidden"},
                               {&ad.Clicked(), "Clicked"}}) {
      subscriptions.push_back(
          event->Subscribe([this, name = std::string(name)] { events.push_back(name); }));
    }
    // Rewarded adverts have one more event, which carries the reward decision. Recording it in the
    // same list lets a test check its order relative to Hidden.
    if (auto* rewarded = dynamic_cast<Rewarded*>(&ad)) {
      subscriptions.push_back(rewarded->HiddenWithResult().Subscribe([this](bool grant) {
        events.push_back(grant ? "HiddenWithResult(true)" : "HiddenWithResult(false)");
      }));
    }
  }
};

class AdUnitsTest : public ::testing::Test {
 protected:
  AdUnitsTest() {
    // The test thread takes the role of the main thread, and Pump later runs the callbacks queued
    // for it.
    ThreadUtility::SetMainThreadId();
    std::filesystem::create_directories(folder);
    // The members are already built when the constructor body runs, so the addresses installed
    // here belong to complete objects.
    previousAdverts = rv::InstallWebViewAdverts(&webView);
    previousOpener = rv::InstallUrlOpener(&opener);
    HeldClickTarget::clicks.clear();
    HeldClickTarget::impressions.clear();
    HeldClickTarget::pending.clear();
    // Only the source and the impression target are registered for every test. Click targets are
    // left to the tests, which add either HeldClickTarget or the framework's own before calling
    // Start.
    sources.Register("Tests.ScriptedSource", {}, [] { return std::make_unique<ScriptedSource>(); });
    impressionTargets.Register("Tests.Held", {},
                               [] { return std::make_unique<HeldClickTarget>(); });
  }
  ~AdUnitsTest() override {
    // The service goes first, while the web view and opener it uses are still installed, and the
    // tick then runs what it left queued. Some tests have already called Deinitialize, so a second
    // call must be harmless.
    if (service) service->Deinitialize();
    service.reset();
    world.Tick();
    rv::InstallWebViewAdverts(previousAdverts);
    rv::InstallUrlOpener(previousOpener);
    Configuration::Install(previousConfiguration);
    std::filesystem::remove_all(folder);
  }

  // Builds the service from a configuration holding just the CrossPromo node. Anything a test
  // wants to influence, such as the click targets, is set up before this call.
  void Start(nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json node = {{"waterfallsSource", "Tests.ScriptedSource"}};
    // The merge works on top-level keys: an extra key is added beside waterfallsSource, and a key
    // with the same name replaces the whole earlier value.
    node.update(extra);
    Configuration::Install(std::make_shared<Configuration>(nlohmann::json{{"CrossPromo", node}}));
    CrossPromoServiceEnvironment environment;
    environment.createController = &CreateAdUnitController;
    environment.assetsService = [this] { return assets; };
    // The environment receives plain pointers to fixture members, so the service must not outlive
    // them. The destructor resets it before any member is destroyed.
    environment.packageManager = &packages;
    environment.waterfallsSources = &sources;
    environment.impressionTargets = &impressionTargets;
    environment.clickTargets = &clickTargets;
    service = std::make_unique<CrossPromoService>(std::move(environment));
    service->Initialize();
  }

  // A catalogue of the named adverts for a format, with every file downloaded: the host pages
  // into real files (the web view refuses missing ones), the videos under a path with a quote
  // and a backslash, which the display content must carry intact.
  void Deliver(AdUnit adUnit, const std::vector<std::string>& names,
               const std::string& clickUrl = {}) {
    std::vector<WaterfallEntry> entries;
    for (const std::string& name : names) {
      // The name alpha gives the app id com.example.alpha, the page alpha.html and the video
      // alpha.mp4, so a test can recognise an advert by any of them. The order of the names is the
      // order of the catalogue.
      WaterfallEntry entry;
      entry.internalId = "com.example." + name;
      entry.targetPlacement = "default";
      entry.hostAssetUrl = "https://cdn.example/" + name + ".html";
      entry.contentAssetsUrl["video"] = "https://cdn.example/" + name + ".mp4";
      entry.displayName = name;
      // A given click address is shared by every advert in the catalogue; otherwise each one gets
      // its own.
      entry.clickUrl = clickUrl.empty() ? "https://click.example/" + name : clickUrl;
      entry.creationId = "creation-" + name;
      entries.push_back(entry);
    }
    // The data goes to the controller of this format alone, replacing what it had. The downloads
    // this sets off are then answered by FinishDownloads.
    ScriptedSource::lookup(adUnit)->SetWaterfallsData(entries);
    FinishDownloads();
  }

  void FinishDownloads() {
    // Answering one download can start the next, so the outer loop repeats until nothing is
    // pending.
    while (assets->Pending() > 0) {
      // Iterates over a copy because Succeed may append to the list. Entries stay in the list
      // after they were answered, and the logic_error that Succeed throws for those is skipped.
      for (const auto& started : std::vector(assets->started)) {
        try {
          assets->Succeed(started.url, LocalPath(started.url));
        } catch (const std::logic_error&) {
        }
      }
    }
  }

  std::string LocalPath(const std::string& url) const {
    const std::string name = url.substr(url.find_last_of('/') + 1);
    if (name.ends_with(".mp4")) return (folder / ("cre\"ative\\" + name)).string();
    const std::filesystem::path page = folder / name;
    // The temporary stream is closed at the end of this statement, so the page is complete on disk
    // before its path is handed out.
    std::ofstream(page) << "<html></html>";
    return page.string();
  }

  template <class T>
  std::shared_ptr<T> Get(AdUnit adUnit) {
    // The service returns the general advert type, and the cast checks that the format produced
    // the expected class. EXPECT only records a mismatch, so the null pointer is still returned.
    auto ad = std::dynamic_pointer_cast<T>(service->GetAd(adUnit));
    EXPECT_NE(ad, nullptr);
    return ad;
  }

  // For answers that come from another thread, such as an HTTP reply. The deadline turns a lost
  // answer into a failed expectation in the caller instead of an endless wait.
  void Pump(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      world.Tick();
      ThreadUtility::InvokeAwaitingCallbacks();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Declared first, so it is built before the other members and destroyed after them.
  rv::test::TestWorld world;
  // Unique per process: ctest runs tests in parallel processes, whose objects may sit at the same
  // addresses.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("rv-adunits-" + std::to_string(std::random_device{}()));
  // Full-screen adverts stay open until the test closes them with CloseFullScreen.
  rv::DesktopWebViewAdverts webView{{rv::DesktopWebViewAnswer::WaitForPlayer, true, 0.0}};
  rv::DesktopUrlOpener opener;
  std::shared_ptr<test::FakeAssetsService> assets = std::make_shared<test::FakeAssetsService>();
  rv::DesktopPackageManager packages{{}};
  ImplementationRegistry<IWaterfallsSource> sources;
  ImplementationRegistry<IImpressionTarget> impressionTargets;
  ImplementationRegistry<IClickTarget> clickTargets;
  std::unique_ptr<CrossPromoService> service;
  // Read while the members are initialised, before Start can install another configuration.
  std::shared_ptr<Configuration> previousConfiguration = Configuration::Current();
  rv::IWebViewAdverts* previousAdverts = nullptr;
  rv::IUrlOpener* previousOpener = nullptr;
};

TEST_F(AdUnitsTest, InterstitialShowsOnceImpressesOnceAndIsGoneAfterItsHiddenReport) {
  Start();
  Deliver(AdUnit::Interstitial, {"alpha", "beta"});
  auto ad = Get<InterstitialAd>(AdUnit::Interstitial);
  ASSERT_TRUE(ad);
  EventLog log;
  log.Watch(*ad);
  ad->Show();
  ASSERT_EQ(webView.calls().size(), 1U);
  const rv::WebViewCall& call = webView.calls().front();
  EXPECT_EQ(call.method, "ShowInterstitial");
  EXPECT_EQ(call.identifier, ad->identifier());
  EXPECT_EQ(call.hostPagePath, (folder / "alpha.html").string());
  // Compares parsed JSON rather than text. An unescaped quote in the path would end the string
  // early and make the parse fail, so this also proves the escaping.
  EXPECT_EQ(nlohmann::json::parse(call.displayContent),
            (nlohmann::json{{"$asset_path_0$", (folder / "cre\"ative\\alpha.mp4").string()}}));
  EXPECT_TRUE(log.events.empty()) << "reports come later than the show";

  world.Tick();
  // The view already reported the advert as shown on the tick, and this sends the same report
  // again. Subscribers and the console see both, but the impression must be counted once.
  world->SendMessageTo(rv::kWebViewInterstitialReceiverObject, "OnAdShown", ad->identifier());
  EXPECT_EQ(log.events, (std::vector<std::string>{"Shown", "Shown"}));
  ASSERT_EQ(HeldClickTarget::impressions.size(), 1U);
  EXPECT_EQ(HeldClickTarget::impressions.front().promotedAppId, "com.example.alpha");
  EXPECT_EQ(
      world.console.Count(LogChannel::Info, "[CP] Managed - OnAdShown `" + ad->identifier() + "`"),
      2);
  FinishDownloads();  // the advance fetched the next advert's files
  EXPECT_EQ(
      Get<InterstitialAd>(AdUnit::Interstitial)->core().currentlyDisplayedAdInfo().promotedAppId,
      "com.example.beta")
      << "the impression advanced the rotation";

  // Closing queues the hidden report, and the tick delivers it. An interstitial is used up at that
  // point: the advert is destroyed and its controller forgets the identifier.
  webView.CloseFullScreen();
  world.Tick();
  EXPECT_EQ(log.events.back(), "Hidden");
  EXPECT_TRUE(ad->isDestroyed());
  // A late report for a forgotten identifier ends in a warning and raises no event.
  world->SendMessageTo(rv::kWebViewInterstitialReceiverObject, "OnAdClicked", ad->identifier());
  EXPECT_EQ(world.console.Count(
                LogChannel::Warning,
                "Received a 'clicked' event for interstitial which is no longer available."),
            1);
  EXPECT_THROW(ad->Show(), InvalidOperationError);
  // The count is still 1, so the rejected Show never reached the web view.
  EXPECT_EQ(webView.calls().size(), 1U);
}

TEST_F(AdUnitsTest, RewardedEventsGrantOnlyAnExplicitTrue) {
  struct Case {
    const char* event;
    const char* data;
    std::vector<std::string> raised;
    // What GrantReward answers once the event has been handled.
    bool granted;
    // Whether the event takes the advert out of the controller's active ones.
    bool removed;
  };
  // The reward text is compared without regard to case or surrounding blanks, so " True " grants,
  // while "yes" and an empty text do not. For "shown" the same text tells success from failure,
  // and neither outcome ends the advert. The unknown event must stay in the last row, because the
  // check after the loop reads the console that row leaves behind.
  const Case cases[] = {
      {"hidden", "true", {"HiddenWithResult(true)", "Hidden"}, true, true},
      {"hidden", " True ", {"HiddenWithResult(true)", "Hidden"}, true, true},
      {"hidden", "yes", {"HiddenWithResult(false)", "Hidden"}, false, true},
      {"hidden", "", {"HiddenWithResult(false)", "Hidden"}, false, true},
      {"shown", "true", {"Shown"}, false, false},
      {"shown", "false", {"ShowFailed"}, false, false},
      {"opened", "x", {}, false, false},
  };
  Start();
  Deliver(AdUnit::Rewarded, {"gamma"});
  auto* controller =
      dynamic_cast<RewardedController*>(service->GetAdUnitController(AdUnit::Rewarded));
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.event) + " " + row.data);
    auto ad = Get<RewardedAd>(AdUnit::Rewarded);
    ASSERT_TRUE(ad);
    EventLog log;
    log.Watch(*ad);
    // Taken after Get, so it includes this row's advert; a hidden event must lower it by exactly
    // one.
    const std::size_t before = controller->ActiveAdCount();
    // Emptied for each row, so that the count of 1 below covers this row alone.
    world.console.Clear();
    // Feeds the listener directly, which allows texts that the desktop view would not send by
    // itself.
    RewardedAdEventListener().OnAdEventReceived(ad->identifier(), row.event, row.data);
    EXPECT_EQ(log.events, row.raised);
    EXPECT_EQ(ad->GrantReward(), row.granted);
    EXPECT_EQ(controller->ActiveAdCount(), row.removed ? before - 1 : before);
    EXPECT_EQ(world.console.Count(LogChannel::Info,
                                  "ENTER callback OnAndroidAdEventReceived: " + ad->identifier()),
              1);
  }
  EXPECT_EQ(world.console.Count(LogChannel::Error,
                                "[CP] Unrecognized ad event opened for rewarded with id "),
            1);
  // Another advert's identifier grants nothing.
  RewardedAdEventListener().OnAdEventReceived("00000000-0000-4000-8000-000000000000", "hidden",
                                              "true");
  EXPECT_EQ(
      world.console.Count(LogChannel::Warning,
                          "Received a 'hidden' event for rewarded which is no longer available."),
      1);
  // The listener is created without arguments, so it finds the controller through shared state.
  // Once the service is deinitialised that link is gone, and a report is logged as an error
  // instead of being delivered.
  service->Deinitialize();
  RewardedAdEventListener().OnAdEventReceived("x", "hidden", "true");
  EXPECT_EQ(world.console.Count(LogChannel::Error,
                                "[CP] Ad event received, but the controller is not set!"),
            1);
}

// Follows the same reports as the table above, but sent by the view: the first tick delivers the
// shown report and the second the closing one. The reward result has to precede Hidden.
TEST_F(AdUnitsTest, RewardedShowHandsTheViewAListenerThatReportsTheReward) {
  Start();
  Deliver(AdUnit::Rewarded, {"delta"});
  auto ad = Get<RewardedAd>(AdUnit::Rewarded);
  EventLog log;
  log.Watch(*ad);
  ad->Show();
  world.Tick();
  webView.CloseFullScreen();  // the reward time is 0 here, so it is earned
  world.Tick();
  EXPECT_EQ(log.events, (std::vector<std::string>{"Shown", "HiddenWithResult(true)", "Hidden"}));
  EXPECT_TRUE(ad->GrantReward());
}

TEST_F(AdUnitsTest, BannerSurvivesHideAndIsDestroyedWhenOverriddenOrUnloaded) {
  Start();
  Deliver(AdUnit::Banner, {"one", "two"});
  auto* controller = dynamic_cast<BannerController*>(service->GetAdUnitController(AdUnit::Banner));
  EXPECT_EQ(BannerController::supportedBannerSize(), (BannerSize{320, 50}));
  auto first = Get<BannerAd>(AdUnit::Banner);
  EventLog log;
  log.Watch(*first);
  first->Show();
  world.Tick();
  // Unlike closing an interstitial, hiding a banner keeps it usable, so the same object can be
  // shown again and raises Shown a second time.
  first->Hide();
  EXPECT_FALSE(first->isDestroyed());
  first->Show();
  world.Tick();
  EXPECT_EQ(log.events, (std::vector<std::string>{"Shown", "Hidden", "Shown"}));
  EXPECT_EQ(world.console.Count(LogChannel::Info, "[CP] Hide banner"), 1);

  auto second = Get<BannerAd>(AdUnit::Banner);
  // Only one banner can be on screen, so showing this one destroys the first and logs a warning
  // about it.
  second->Show();
  world.Tick();
  EXPECT_TRUE(first->isDestroyed());
  EXPECT_EQ(
      world.console.Count(LogChannel::Warning,
                          "You've shown another banner w/o properly destroying previous banner."),
      1);
  first->Destroy();  // already destroyed: must not unload the banner now on screen
  EXPECT_TRUE(webView.banner().has_value());

  // Drops the warning about the overridden banner, which would otherwise spoil the count of zero.
  // A report for an unknown banner is ignored silently, where the interstitial logs a warning.
  world.console.Clear();
  world->SendMessageTo(rv::kWebViewBannerReceiverObject, "OnBannerClicked", "no-such-banner");
  EXPECT_EQ(world.console.Count(LogChannel::Warning), 0);
  // Taken after the first banner is gone, so the difference of one below belongs to the second
  // alone.
  const std::size_t kept = controller->BannerCount();
  second->Destroy();
  world.Tick();
  EXPECT_EQ(webView.calls().back().method, "UnloadBanner");
  EXPECT_EQ(controller->BannerCount(), kept - 1);
  EXPECT_THROW(second->Show(), InvalidOperationError);
}

TEST_F(AdUnitsTest, AClickInFlightKeepsItsAdvertAliveAfterItWasHiddenAndReleased) {
  clickTargets.Register("Tests.Held", {}, [] { return std::make_unique<HeldClickTarget>(); });
  Start();
  Deliver(AdUnit::Interstitial, {"epsilon"});
  auto ad = Get<InterstitialAd>(AdUnit::Interstitial);
  int clicked = 0;
  rv::Subscription onClicked = ad->Clicked().Subscribe([&] { ++clicked; });
  // Watches the advert's lifetime without extending it.
  std::weak_ptr<InterstitialAd> watch = ad;
  ad->Show();
  world.Tick();
  webView.ClickFullScreen();
  world.Tick();
  ASSERT_EQ(HeldClickTarget::pending.size(), 1U);
  webView.CloseFullScreen();
  world.Tick();
  // Gives up the test's own reference. The advert was closed, so what keeps it alive now is the
  // unanswered click.
  ad.reset();
  EXPECT_FALSE(watch.expired()) << "the click holds its advert";
  service->Deinitialize();
  // The answer arrives after the service was shut down. It must still raise Clicked once, within
  // this call, and then release the last reference.
  HeldClickTarget::pending.front().TrySetResult(true);
  EXPECT_EQ(clicked, 1);
  EXPECT_TRUE(watch.expired());
}

TEST_F(AdUnitsTest, AStoreRedirectClickOpensTheStoreApp) {
  httplib::Server server;
  server.Get("/click", [](const httplib::Request&, httplib::Response& response) {
    response.status = 302;
    response.set_header(
        "Location",
        "https://play.google.com/store/apps/details?id=com.example.zeta&referrer=a%3Db");
  });
  // Declared after the server, so it is destroyed first and stops using the server while that
  // still exists.
  rv::test::LoopbackServer loopback(server);
  // Uses the framework's own click targets, so the click makes a real HTTP request to the loopback
  // server.
  RegisterClickTargets(clickTargets);
  Start();
  Deliver(AdUnit::Interstitial, {"zeta"}, loopback.Url("/click"));
  auto ad = Get<InterstitialAd>(AdUnit::Interstitial);
  int clicked = 0;
  rv::Subscription onClicked = ad->Clicked().Subscribe([&] { ++clicked; });
  ad->Show();
  world.Tick();
  webView.ClickFullScreen();
  // The reply comes from another thread, so a single tick is not enough.
  Pump([&] { return clicked > 0; });
  // The store page is opened as a market address with its query unchanged: a%3Db stays encoded.
  EXPECT_EQ(opener.opened(),
            std::vector<std::string>{"market://details?id=com.example.zeta&referrer=a%3Db"});
}

// The square plays in a video player on a game object rather than in the web view. Its events are
// raised inside the calls, so this test never ticks the world.
TEST_F(AdUnitsTest, EmbeddedSquareRotatesClicksOnceAtATimeAndHidesWhenNothingIsLeft) {
  clickTargets.Register("Tests.Held", {}, [] { return std::make_unique<HeldClickTarget>(); });
  Start({{"embeddedSquareConfiguration", {{"behaviourOnClick", 1}}}});
  Deliver(AdUnit::EmbeddedSquare, {"eta", "theta"});
  auto square = Get<EmbeddedSquareAd>(AdUnit::EmbeddedSquare);
  EventLog log;
  log.Watch(*square);
  rv::GameObject& host = world->CreateGameObject("square host");
  int hideHandlerCalls = 0;
  square->Show(
      std::make_shared<rv::Texture>("square", 256, 256), &host,
      [&](EmbeddedSquareAd& hidden) { hideHandlerCalls += &hidden == square.get() ? 1 : 100; });
  ASSERT_NE(square->videoPlayer(), nullptr);
  EXPECT_FALSE(square->videoPlayer()->isLooping);
  EXPECT_EQ(square->currentlyDisplayedAdInfo().promotedAppId, "com.example.eta");

  FinishDownloads();  // the impression fetched the next creative
  // The first click is still unanswered when the second comes, so the second must not reach the
  // target.
  square->Click();
  square->Click();  // still handling the first
  ASSERT_EQ(HeldClickTarget::clicks.size(), 1U);
  EXPECT_EQ(HeldClickTarget::clicks.front().promotedAppId, "com.example.eta")
      << "the click keeps its advert";
  EXPECT_EQ(square->currentlyDisplayedAdInfo().promotedAppId, "com.example.theta")
      << "the click showed the next";
  HeldClickTarget::pending.front().TrySetResult(true);
  EXPECT_FALSE(square->isClickPending());

  ScriptedSource::lookup(AdUnit::EmbeddedSquare)
      ->SetWaterfallsData({});  // nothing more to rotate to
  // With the catalogue empty, the end of the clip finds no next advert, so the square hides and
  // destroys itself.
  square->videoPlayer()->FinishClip();
  EXPECT_TRUE(square->isDestroyed());
  EXPECT_EQ(hideHandlerCalls, 1);
  // Clicked stands between the two Shown events, so the click is announced before the next advert
  // appears.
  EXPECT_EQ(log.events, (std::vector<std::string>{"Shown", "Clicked", "Shown", "Hidden"}));
  EXPECT_THROW(square->Hide(), InvalidOperationError);
}

}  // namespace
}  // namespace Halvora::CrossPromo
