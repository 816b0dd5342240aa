/*
 * Drives CrossPromoService from outside and checks what it answers, logs and downloads. The
 * fixture's Start builds a service around a fake asset service, a desktop package list and
 * registries the test fills. Initialising the service hands ScriptedSource a lookup, and Deliver
 * uses that lookup to pass entries to a format's controller and then finishes the downloads this
 * begins, so Start has to come before Deliver. Tests register click targets and install any
 * special configuration before Start. The closing tests check configuration defaults, advert
 * identifiers and the installed-games filter without a service.
 */
#include <gtest/gtest.h>

#include "framework/core/Configuration.h"
#include "framework/core/ErrorPolicy.h"
#include "framework/crosspromo/AdIdentifier.h"
#include "framework/crosspromo/AdUnitControllerBase.h"
#include "framework/crosspromo/ArgumentMissingError.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/DummyWaterfallsSource.h"
#include "framework/crosspromo/KeyNotFoundError.h"
#include "framework/crosspromo/LocalAdFilter.h"
#include "framework/utility/ArgumentOutOfRange.h"
#include "platform/android/DesktopPackageManager.h"
#include "platform/engine/Console.h"
#include "tests/framework/crosspromo/CrossPromoTestSupport.h"

namespace Halvora::CrossPromo {
namespace {

using rv::LogChannel;

// An advert that only knows what it was built from.
class TestAd final : public Rewarded {
 public:
  TestAd(std::string identifier, DisplayedAdInfo adInfo)
      : id(std::move(identifier)), info(std::move(adInfo)) {}
  void Show() override {}
  void Click() override {}
  void Hide() override {}
  void Destroy() override {}
  void Impress() override {}
  std::string id;
  DisplayedAdInfo info;
};

class TestController final : public AdUnitControllerBase {
 public:
  using AdUnitControllerBase::AdUnitControllerBase;
  // Asks the base class for the next ready advert and wraps it; none ready gives null. The
  // identifier is made anew on each call, so asking twice for the same advert yields two objects
  // with different ids.
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override {
    const std::shared_ptr<AdData> ad = NextReadyAd(placement);
    return ad ? std::make_shared<TestAd>(NewAdIdentifier(), MakeDisplayedAdInfo(*ad, placement))
              : nullptr;
  }
};

// A waterfall source the test delivers through.
class ScriptedSource final : public IWaterfallsSource {
 public:
  // Static because the registry's factory creates the source and the service owns it, so a test
  // has no pointer to the instance. The values outlive a test, and the fixture's constructor
  // resets them.
  static inline AdControllerLookup lookup;
  static inline int deinitialized = 0;
  void Initialize(AdControllerLookup getAdController) override {
    lookup = std::move(getAdController);
  }
  void Deinitialize() override { ++deinitialized; }
};

class NotASource {};

// A target with a scripted answer: true, false, a throw, or a task the test completes later.
class ScriptedTarget final : public IClickTarget, public IImpressionTarget {
 public:
  // Throw leaves the call itself with an exception instead of returning a failed task. Pending
  // hands out the task of the public completion source below, which stays open until the test sets
  // a result.
  enum class Answer { True, False, Throw, Pending };
  // Keeps a reference to the caller's list, so the list has to outlive the target. The fixture's
  // own list does, since it is declared before the service.
  ScriptedTarget(std::int32_t priority, Answer answer, std::vector<std::string>& calls)
      : priority_(priority), answer_(answer), calls_(calls) {}
  std::int32_t Priority() const override { return priority_; }
  void Initialize() override {}
  // Goes into the same list as the executions, so a test can check both what ran and what was shut
  // down.
  void Deinitialize() override { calls_.push_back("deinit " + std::to_string(priority_)); }
  Utility::Task<bool> ExecuteClick(AdUnit, DisplayedAdInfo info) override { return Run(info); }
  Utility::Task<bool> ExecuteImpression(AdUnit, DisplayedAdInfo info) override { return Run(info); }

  Utility::TaskCompletionSource<bool> pending;

 private:
  // Shared by clicks and impressions. The call is recorded before the answer is chosen, so a
  // target that throws still leaves its trace: priority 80 and advert com.example.a give "80
  // com.example.a".
  Utility::Task<bool> Run(const DisplayedAdInfo& info) {
    calls_.push_back(std::to_string(priority_) + " " + info.promotedAppId);
    switch (answer_) {
      case Answer::True:
        return Utility::Task<bool>::FromResult(true);
      case Answer::False:
        return Utility::Task<bool>::FromResult(false);
      case Answer::Throw:
        throw std::runtime_error("target broke");
      case Answer::Pending:
        return pending.GetTask();
    }
    return Utility::Task<bool>::FromResult(false);
  }
  std::int32_t priority_;
  Answer answer_;
  std::vector<std::string>& calls_;
};

// Derives every field from the short name: "a" becomes com.example.a with host page a.html, video
// a.mp4 and creation-a. Without video the asset map has no "video" key at all, which is different
// from an empty address.
WaterfallEntry Entry(const std::string& name, const std::string& placement, bool withVideo = true) {
  WaterfallEntry entry;
  entry.internalId = "com.example." + name;
  entry.targetPlacement = placement;
  entry.hostAssetUrl = "https://cdn.example/" + name + ".html";
  if (withVideo) entry.contentAssetsUrl["video"] = "https://cdn.example/" + name + ".mp4";
  entry.displayName = name;
  entry.clickUrl = "https://click.example/" + name;
  entry.impressionUrl = "https://seen.example/" + name;
  entry.creationId = "creation-" + name;
  entry.mediaType = "video";
  return entry;
}

// Holds everything the service under test is given. GoogleTest builds a new fixture for each test,
// so only the static members of ScriptedSource and the process-wide configuration need resetting
// by hand.
class CrossPromoServiceTest : public ::testing::Test {
 protected:
  CrossPromoServiceTest() {
    sources.Register("Tests.ScriptedSource", {}, [] { return std::make_unique<ScriptedSource>(); });
    // This factory yields null, which the service has to report in the same way as a name nobody
    // registered.
    sources.Register("Tests.NotASource", {}, [] { return nullptr; });
    sources.Register(DummyWaterfallsSource::kTypeName, {},
                     [] { return std::make_unique<DummyWaterfallsSource>(); });
    ScriptedSource::lookup = nullptr;
    ScriptedSource::deinitialized = 0;
  }
  // Shuts the service down while the test's configuration is still installed, then puts the
  // earlier one back. The check is needed because a test may have reset the service already, and a
  // service that was shut down before must accept a second call.
  ~CrossPromoServiceTest() override {
    if (service) service->Deinitialize();
    Configuration::Install(previous);
  }

  void Configure(nlohmann::json crossPromo) {
    Configuration::Install(
        std::make_shared<Configuration>(nlohmann::json{{"CrossPromo", std::move(crossPromo)}}));
  }

  // Builds and initialises a new service, replacing any earlier one, so a reference returned
  // before is no longer valid. The source argument counts only while the test has not installed a
  // configuration of its own.
  CrossPromoService& Start(const std::string& source = "Tests.ScriptedSource") {
    // The configuration found at the start of the test means Configure has not run yet. Once it
    // has, the installed one is kept, so extra settings such as rewardedConfiguration survive.
    if (!Configuration::Current() || Configuration::Current() == previous)
      Configure({{"waterfallsSource", source}});
    CrossPromoServiceEnvironment environment;
    environment.createController = [](AdUnit adUnit, CrossPromoService& owner) {
      return std::make_unique<TestController>(owner, adUnit);
    };
    environment.assetsService = [this] { return assets; };
    // This and the following addresses point at fixture members, which have to outlive the
    // service.
    environment.packageManager = &packages;
    environment.waterfallsSources = &sources;
    environment.impressionTargets = &impressionTargets;
    environment.clickTargets = &clickTargets;
    service = std::make_unique<CrossPromoService>(std::move(environment));
    service->Initialize();
    return *service;
  }

  // Delivers entries for a format and lets every file arrive.
  void Deliver(AdUnit adUnit, const std::vector<WaterfallEntry>& entries) {
    ScriptedSource::lookup(adUnit)->SetWaterfallsData(entries);
    FinishDownloads();
  }
  // Completes downloads until none is open. A completed file can make the service begin another
  // download, so one pass over the list may not be enough.
  void FinishDownloads() {
    while (assets->Pending() > 0) {
      // Walks a copy because the callbacks can add to the list, which would invalidate iterators
      // into the original.
      for (const auto& started : std::vector(assets->started)) {
        // The list also holds downloads finished earlier, and Succeed throws logic_error for
        // those. With a.html done and b.html open, a pass skips a.html through the catch and goes
        // on to b.html.
        if (assets->Pending() > 0) try {
            assets->Succeed(started.url);
          } catch (const std::logic_error&) {
          }
      }
    }
  }

  // The priority is part of the registered name, so each target in a test needs its own priority.
  // The factory runs later, when the registry creates the target.
  void AddClickTarget(std::int32_t priority, ScriptedTarget::Answer answer) {
    clickTargets.Register("Tests.Click" + std::to_string(priority), {}, [this, priority, answer] {
      auto target = std::make_unique<ScriptedTarget>(priority, answer, calls);
      // Remembered before ownership moves to the caller. The pointer owns nothing and may be used
      // only while the target lives.
      if (answer == ScriptedTarget::Answer::Pending) pendingTarget = target.get();
      return target;
    });
  }

  rv::CapturingConsole console;
  // Set before the constructor body and any Configure call, so it is what Start compares against
  // and what the destructor restores.
  std::shared_ptr<Configuration> previous = Configuration::Current();
  std::shared_ptr<test::FakeAssetsService> assets = std::make_shared<test::FakeAssetsService>();
  rv::DesktopPackageManager packages{{"com.example.installed"}};
  ImplementationRegistry<IWaterfallsSource> sources;
  ImplementationRegistry<IImpressionTarget> impressionTargets;
  ImplementationRegistry<IClickTarget> clickTargets;
  std::vector<std::string> calls;
  ScriptedTarget* pendingTarget = nullptr;
  // Declared last so that it is destroyed first, before the registries, package list and assets
  // its environment refers to.
  std::unique_ptr<CrossPromoService> service;
};

// Goes through an empty name, an unregistered name and a factory that yields null. Each must log
// one error and leave an object that can still be queried and shut down.
TEST_F(CrossPromoServiceTest, StartUpFailuresAreLoggedAndLeaveAServiceThatAnswersNone) {
  struct Case {
    const char* source;
    const char* error;
  };
  const Case cases[] = {
      {"", "The waterfall source is not set!"},
      {"Tests.Unknown",
       "The waterfall source instance type is not assignable to IWaterfallsSource!"},
      {"Tests.NotASource",
       "The waterfall source instance type is not assignable to IWaterfallsSource!"},
  };
  for (const Case& c : cases) {
    // Cleared for each case; the last two share a message, so the count would otherwise reach 2.
    console.Clear();
    // Needed explicitly: from the second case on, Start finds a configuration already installed
    // and would keep the previous case's source.
    Configure({{"waterfallsSource", c.source}});
    Start(c.source);
    EXPECT_EQ(console.Count(LogChannel::Error,
                            std::string("Could not initialize Cross Promo service. ") + c.error),
              1)
        << c.source;
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_EQ(service->GetAd(AdUnit::Banner), nullptr);
    EXPECT_FALSE(service->IsAdAvailable(AdUnit::Banner));
    service->Deinitialize();
  }
}

TEST_F(CrossPromoServiceTest,
       TheShippedDummySourceAndAMissingConfigurationAnswerNoneForEveryFormat) {
  Configure({{"waterfallsSource", DummyWaterfallsSource::kTypeName}});
  Start(DummyWaterfallsSource::kTypeName);
  EXPECT_TRUE(service->IsInitialized());
  for (AdUnit adUnit :
       {AdUnit::EmbeddedSquare, AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded}) {
    EXPECT_EQ(service->GetAd(adUnit), nullptr);
    EXPECT_FALSE(service->IsAdAvailable(adUnit));
  }
  service->Deinitialize();
  EXPECT_EQ(service->GetAd(AdUnit::Rewarded),
            nullptr);  // no configuration any more: none, no crash
  EXPECT_EQ(service->GetAdUnitConfiguration(AdUnit::Rewarded), nullptr);
  // A service that was not even initialised has to answer none too, instead of failing on absent
  // state.
  CrossPromoService never;
  EXPECT_EQ(never.GetAd(AdUnit::Interstitial), nullptr);
}

TEST_F(CrossPromoServiceTest, CatalogueBuildsOneQueuePerPlacementAndGetAdFollowsTheRotation) {
  Start();
  Deliver(AdUnit::Interstitial, {Entry("a", "default"), Entry("b", "default"), Entry("c", "end")});
  EXPECT_EQ(
      console.Count(LogChannel::Info, "[CP] Received waterfalls for Interstitial. Entries: 3"), 1);
  EXPECT_EQ(
      console.Count(LogChannel::Info, "[CP] Finished setting waterfalls data for Interstitial"), 1);
  // The lookup returns the controller's interface, while the queue queries used below belong to
  // the base class, hence the cast.
  auto* controller =
      dynamic_cast<AdUnitControllerBase*>(service->GetAdUnitController(AdUnit::Interstitial));
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->PlacementCount(), 2u);
  EXPECT_EQ(controller->FindQueue("default")->size(), 2u);
  EXPECT_EQ(controller->FindQueue("end")->size(), 1u);

  // Two requests without an impression in between. Asking does not move the rotation: the single
  // impression further down is what leads from a to b.
  auto first = std::dynamic_pointer_cast<TestAd>(service->GetAd(AdUnit::Interstitial));
  auto again = std::dynamic_pointer_cast<TestAd>(service->GetAd(AdUnit::Interstitial));
  ASSERT_TRUE(first && again);
  EXPECT_EQ(first->info.promotedAppId, "com.example.a");
  EXPECT_EQ(first->info.placementIdentifier, "default");
  EXPECT_EQ(first->info.clickTrackingUrl, "https://click.example/a");
  EXPECT_EQ(first->info.creationId, "creation-a");
  EXPECT_NE(first->id, again->id);
  EXPECT_EQ(service->GetAd(AdUnit::Banner), nullptr);  // other formats have no catalogue

  service->ExecuteImpression(AdUnit::Interstitial,
                             first->info);  // advances at once, before any frame
  EXPECT_EQ(assets->StartedUrls().back(),
            "https://cdn.example/b.html");  // and fetches the next advert
  // The fake service is deferred here, so b is not ready until its files are completed by hand.
  FinishDownloads();
  EXPECT_EQ(
      std::dynamic_pointer_cast<TestAd>(service->GetAd(AdUnit::Interstitial))->info.promotedAppId,
      "com.example.b");
  // No impression target is registered, so the report ends in a warning; the queue has advanced
  // all the same.
  EXPECT_EQ(
      console.Count(LogChannel::Warning, "[cp] Could not find suitable target for impression!"), 1);

  // The rotation stood at the second advert. Had that position been kept, d would come next
  // instead of c.
  Deliver(AdUnit::Interstitial,
          {Entry("c", "default"), Entry("d", "default")});  // replaces, rotation reset
  EXPECT_EQ(
      std::dynamic_pointer_cast<TestAd>(service->GetAd(AdUnit::Interstitial))->info.promotedAppId,
      "com.example.c");
}

// A delivery holding an entry without "video" fails whole, from any source: a format that had a
// catalogue keeps it, one that had none stays unavailable, and no file is fetched for either.
TEST_F(CrossPromoServiceTest, AnEntryWithoutVideoFailsTheDeliveryAndChangesNothing) {
  Configure({{"waterfallsSource", "Tests.ScriptedSource"},
             {"rewardedConfiguration", {{"adsDownloadedInAdvance", 2}}}});
  assets->synchronous = true;  // cached files: both walks reach an advert
  Start();
  Deliver(AdUnit::Rewarded, {Entry("a", "default")});
  ASSERT_TRUE(service->IsAdAvailable(AdUnit::Rewarded));
  // Baseline for the later check that neither refused delivery began a download.
  const std::size_t fetched = assets->started.size();

  // The faulty entry sits between two good ones and has a placement of its own. A delivery applied
  // halfway would therefore show up as a fetch for b or as a queue named "end".
  const std::vector<WaterfallEntry> broken{Entry("b", "default"), Entry("novideo", "end", false),
                                           Entry("c", "default")};
  // Rewarded already has a catalogue and Banner has none, which covers both outcomes.
  for (AdUnit adUnit : {AdUnit::Rewarded, AdUnit::Banner}) {
    try {
      ScriptedSource::lookup(adUnit)->SetWaterfallsData(broken);
      ADD_FAILURE() << "the delivery was taken";
    } catch (const KeyNotFoundError& error) {
      EXPECT_EQ(error.key(), "video");
      EXPECT_NE(std::string(error.what()).find("com.example.novideo"), std::string::npos)
          << error.what();
    }
  }
  EXPECT_EQ(assets->started.size(), fetched);
  EXPECT_FALSE(service->IsAdAvailable(AdUnit::Banner));
  EXPECT_EQ(service->GetAdUnitController(AdUnit::Banner)->IsAvailable(), false);
  const auto* rewarded =
      dynamic_cast<AdUnitControllerBase*>(service->GetAdUnitController(AdUnit::Rewarded));
  ASSERT_NE(rewarded, nullptr);
  EXPECT_EQ(rewarded->PlacementCount(), 1u);
  EXPECT_EQ(rewarded->FindQueue("end"), nullptr);
  // The template form picks the format from the advert type. It must still find a, the advert
  // delivered before the refused one.
  auto ad = service->GetAd<Rewarded>();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<TestAd>(ad)->info.promotedAppId, "com.example.a");
}

TEST_F(CrossPromoServiceTest, InstalledGamesAreLeftOutPerFormat) {
  Start();
  // The entry's id becomes com.example.installed, the one game the fixture's package list reports
  // as present.
  Deliver(AdUnit::Banner, {Entry("installed", "default")});
  EXPECT_EQ(service->GetAd(AdUnit::Banner), nullptr);
  EXPECT_TRUE(assets->started.empty());  // and its files are not fetched
  Deliver(AdUnit::EmbeddedSquare, {Entry("square", "default")});
  EXPECT_TRUE(service->IsAdAvailable(AdUnit::EmbeddedSquare));
}

TEST_F(CrossPromoServiceTest, ClicksTryTargetsByPriorityAndNeverFail) {
  // Registered in ascending order on purpose: the expected record has 80 before -1000, so the
  // order must come from the priority and not from registration.
  AddClickTarget(-1000, ScriptedTarget::Answer::Throw);
  AddClickTarget(80, ScriptedTarget::Answer::False);
  Start();
  DisplayedAdInfo info;
  info.promotedAppId = "com.example.a";
  Utility::Task<void> click = service->ExecuteClickAsync(AdUnit::Banner, info);
  // The second target's exception must not reach the caller. The task ends normally even though no
  // target took the click.
  EXPECT_TRUE(click.IsCompleted());
  EXPECT_FALSE(click.IsFaulted());
  EXPECT_EQ(calls, (std::vector<std::string>{"80 com.example.a", "-1000 com.example.a"}));
  const auto messages = console.messages();
  std::vector<std::string> warnings;
  for (const auto& message : messages) {
    if (message.channel == LogChannel::Warning) warnings.push_back(message.text);
  }
  // Fatal on a wrong count, since the next lines index into the list. The thrown error is reported
  // first, then the lack of a suitable target.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("[cp] Error when processing click.\ntarget broke"), std::string::npos);
  EXPECT_NE(warnings[1].find("[cp] Could not find suitable target for invoking click!"),
            std::string::npos);
}

TEST_F(CrossPromoServiceTest, APendingClickKeepsItsTargetAliveAcrossShutDown) {
  AddClickTarget(5, ScriptedTarget::Answer::Pending);
  Start();
  Utility::Task<void> click = service->ExecuteClickAsync(AdUnit::Interstitial, DisplayedAdInfo{});
  EXPECT_FALSE(click.IsCompleted());
  // Copied while the service still keeps the target, because the raw pointer must not be relied on
  // after the reset. The copy completes the same task the target handed out.
  Utility::TaskCompletionSource<bool> pending = pendingTarget->pending;
  service->Deinitialize();
  service.reset();
  // Completes the click with the service already destroyed, so whatever continues from here must
  // not depend on the service object.
  pending.TrySetResult(true);
  EXPECT_TRUE(click.IsCompleted());
}

TEST_F(CrossPromoServiceTest, WrongArgumentsRaiseOrAreReported) {
  Start();
  EXPECT_FALSE(service->IsAdAvailable(AdUnit::Banner, ""));
  // Values that name no format have to be refused with the parameter's name, not used to look up a
  // controller.
  for (int value : {-1, 4}) {
    try {
      service->GetAdUnitController(static_cast<AdUnit>(value));
      ADD_FAILURE() << value;
    } catch (const Utility::ArgumentOutOfRange& error) {
      EXPECT_EQ(error.paramName(), "adUnit");
    }
  }
  EXPECT_THROW(service->GetAdUnitConfiguration(static_cast<AdUnit>(4)),
               Utility::ArgumentOutOfRange);
  // The template accepts this type at compile time and refuses it when called. Only the start of
  // the message is compared, as the remainder depends on the type.
  struct Unsupported {};
  try {
    service->GetAd<Unsupported>();
    ADD_FAILURE();
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Unsupported ad type: ", 0), 0u);
  }
  EXPECT_THROW(service->GetAdUnitController(AdUnit::Banner)->AdvanceQueue(""),
               ArgumentMissingError);
  // With throwing switched off the same call reports instead of raising. The setting is global to
  // the process, so it is turned on again straight after the call; otherwise later tests that
  // expect exceptions would see none.
  ErrorPolicy::SetThrowExceptions("False");
  service->GetAdUnitController(AdUnit::Banner)->AdvanceQueue("");
  ErrorPolicy::SetThrowExceptions("true");
  // Adds up three channels, so the test asks for exactly one report without fixing its severity.
  EXPECT_EQ(console.Count(LogChannel::Error, "Exception has not been thrown! ") +
                console.Count(LogChannel::Warning, "Exception has not been thrown! ") +
                console.Count(LogChannel::Info, "Exception has not been thrown! "),
            1);
}

TEST_F(CrossPromoServiceTest, ShutDownDeinitialisesTheSourceOnceAndTheTargetsFirst) {
  AddClickTarget(1, ScriptedTarget::Answer::True);
  Start();
  service->Deinitialize();
  // Has to be without effect: the source's count stays at 1 and the target is recorded once.
  service->Deinitialize();
  EXPECT_EQ(ScriptedSource::deinitialized, 1);
  EXPECT_EQ(calls, std::vector<std::string>{"deinit 1"});
  EXPECT_FALSE(service->IsInitialized());
}

// Reads a partial object. Keys that are present override single fields, and their absent
// neighbours keep the defaults: the square's behaviour becomes Hide from 2 while its advance count
// stays 2, and the rewarded node, absent altogether, keeps "default" and 1.
TEST(CrossPromoConfigNodeTest, FieldsAndDefaults) {
  CrossPromoConfigNode node;
  node.FromJson({{"waterfallsSource", "X"},
                 {"maximumConcurrentDownloads", 5},
                 {"embeddedSquareConfiguration", {{"behaviourOnClick", 2}}},
                 {"bannerConfiguration", {{"defaultPlacementIdentifier", "bottom"}}}});
  EXPECT_EQ(node.waterfallsSource, "X");
  EXPECT_EQ(node.maximumConcurrentDownloads, 5);
  EXPECT_EQ(node.embeddedSquareConfiguration.behaviourOnClick,
            EmbeddedSquareBehaviourOnClick::Hide);
  EXPECT_EQ(node.embeddedSquareConfiguration.adsDownloadedInAdvance, 2);
  EXPECT_EQ(node.bannerConfiguration.defaultPlacementIdentifier, "bottom");
  EXPECT_EQ(node.rewardedConfiguration.defaultPlacementIdentifier, "default");
  EXPECT_EQ(node.rewardedConfiguration.adsDownloadedInAdvance, 1);
}

TEST(AdIdentifierTest, IdentifiersAreRandomVersionFourGuids) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string id = NewAdIdentifier();
    // 32 hexadecimal digits and 4 hyphens. Index 14 opens the third group (8 + 1 + 4 + 1) and
    // holds the version; index 19 opens the fourth and holds the variant, whose top bits 10 allow
    // 8, 9, a or b.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[14], '4');
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(LocalAdFilterTest, InstalledGamesAreRefusedAndAFailingPlatformCountsAsNotInstalled) {
  rv::DesktopPackageManager packages{{"com.example.installed"}};
  LocalAdFilter filter{packages};
  AdFilterArgs args;
  args.bundleId = "com.example.installed";
  EXPECT_FALSE(filter.CanShowAd(args));
  args.bundleId = "com.example.other";
  EXPECT_TRUE(filter.CanShowAd(args));
  // A package query that throws must not cost an advert its place, so the filter has to catch the
  // error and allow it.
  struct Broken final : rv::IPackageManager {
    bool IsAppInstalled(std::string_view) override { throw std::runtime_error("bridge"); }
  } broken;
  EXPECT_TRUE(LocalAdFilter{broken}.CanShowAd(args));
}

}  // namespace
}  // namespace Halvora::CrossPromo
