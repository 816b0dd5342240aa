/*
 * Runs the consent service from configuration to stored status with scripted views in place of
 * real popups. A test sets up views, preferences and Configure first, then calls Launch, and lets
 * Settle run the work left for later turns. An ask goes through the type checks, shows the views
 * one after another, and hands their combined answer to the store, which decides which changes are
 * saved and raised as events. ChangeRecorder is attached after Launch, as it needs the service.
 * The tests cover the order of views, errors, timeouts and a broken or absent configuration.
 */
#include <gtest/gtest.h>

#include "framework/core/DataService.h"
#include "framework/core/PrefsDataContainer.h"
#include "framework/privacy/ConsentService.h"
#include "tests/framework/privacy/PrivacyTestSupport.h"

namespace Halvora::Privacy::test {
namespace {

using Events = std::vector<ConsentTypeStatus>;
// Consent types are bits and can be joined with |. The first number of each ConsentNode entry is
// such a mask: 1 is PP, 2 is AN, 8 is AD, 16 is O16, and 3 stands for PP and AN together. The flag
// at the end of an entry marks it for the automatic ask.
constexpr auto PP = ConsentType::PrivacyPolicy;
constexpr auto AN = ConsentType::Analytics;
constexpr auto PR = ConsentType::Profiling;
constexpr auto AD = ConsentType::AdvertisingIdentifier;
constexpr auto O16 = ConsentType::Over16YearsOld;
constexpr auto Unknown = ConsentStatus::Unknown;
constexpr auto Granted = ConsentStatus::Granted;

using ConsentServiceTest = PrivacyTest;

TEST_F(ConsentServiceTest, FirstLaunchAsksAutomaticallyOnceAndASecondLaunchAsksNothing) {
  policyView.answer = ViewScript::Answer::Pending;  // like a popup, it answers later
  Configure({{"consent", ConsentNode({{3, "Tests.PolicyView", true}})}});
  auto service = Launch();
  ChangeRecorder changes(*service);
  Settle();

  // ASSERT stops the test here if no view was shown, as the lines below index shows and use
  // pending.
  ASSERT_EQ(policyView.shows.size(), 1u);
  EXPECT_EQ(policyView.shows[0], (Events{{PP, Unknown}, {AN, Unknown}}));
  // Answers the open question. The changes are applied within this call, so the events and
  // preferences can be checked without another Settle.
  policyView.pending->TrySetResult(ConsentViewResult::FromList({{PP, Granted}, {AN, Granted}}));
  EXPECT_EQ(changes.events, (Events{{PP, Granted}, {AN, Granted}}));
  EXPECT_EQ(world->prefs().GetInt("consent_status_PrivacyPolicy"), 1);
  EXPECT_EQ(world->prefs().GetInt("consent_status_Analytics"), 1);
  EXPECT_EQ(Logged(rv::LogChannel::Info,
                   "ConsentService ApplyConsentStatusChange consent type "
                   "'Analytics' status changed from 'Unknown' to 'Granted'."),
            1);

  // Ends the session but keeps the preferences. The second launch finds both types granted, so the
  // view count stays at 1.
  Core::ShutDown(true);
  Launch();
  Settle();
  EXPECT_EQ(policyView.shows.size(), 1u);
}

// The session closes while its question is on screen: the native side drops the popup
// unanswered, and nothing waiting on the question may stay behind.
TEST_F(ConsentServiceTest, AQuestionStillOpenWhenTheSessionClosesIsFreedWithIt) {
  policyView.answer = ViewScript::Answer::Pending;
  Configure({{"consent", ConsentNode({{3, "Tests.PolicyView", true}})}});
  auto service = Launch();
  Settle();
  ASSERT_TRUE(policyView.pending.has_value());
  // A marker owned only by the continuation once it is moved into the lambda. When the weak
  // pointer expires, the task has let go of its continuations, which shows that nothing keeps the
  // question alive.
  auto held = std::make_shared<int>(0);
  const std::weak_ptr<int> watched = held;
  policyView.pending->GetTask().Then(
      [held = std::move(held)](const Utility::Task<ConsentViewResult>&) { ++*held; });

  // Every owner within the test's reach is released in turn: the session, the test's own service
  // pointer and the completion source of the question. Only then may the marker be gone.
  Core::ShutDown(true);
  service.reset();
  policyView.pending.reset();
  EXPECT_TRUE(watched.expired());
}

TEST_F(ConsentServiceTest, ViewsAreAskedInPriorityOrderEachOnceWithAllItsTypes) {
  adIdView.supported = AD;
  // Three entries make two views, because masks 1 and 2 name the same one and are merged. The
  // entry with mask 8 is listed first but asked last.
  Configure({{"consent", ConsentNode({{8, "Tests.AdIdView", false},
                                      {1, "Tests.PolicyView", false},
                                      {2, "Tests.PolicyView", false}})}});
  auto service = Launch();
  Settle();
  ASSERT_EQ(service->ConsentViewsInfo().size(), 2u);
  ChangeRecorder changes(*service);

  // AN is not asked for, yet the policy view shows it too, since a view is shown once with all its
  // configured types.
  auto result = service->AskForConsentAsync(PP | AD);
  Settle();

  ASSERT_TRUE(result.IsCompleted());
  EXPECT_EQ(showOrder, (std::vector<std::string>{"Tests.PolicyView", "Tests.AdIdView"}));
  EXPECT_EQ(policyView.shows[0], (Events{{PP, Unknown}, {AN, Unknown}}));
  // The result repeats what the views answered, including Granted for AD, although the stored
  // status of AD stays Denied.
  EXPECT_EQ(*result.Result().ConsentsStatuses(),
            (Events{{PP, Granted}, {AN, Granted}, {AD, Granted}}));
  // The advertising-identifier store refuses the view's Granted: no event, no change log.
  EXPECT_EQ(changes.events, (Events{{PP, Granted}, {AN, Granted}}));
  EXPECT_EQ(service->GetConsentStatus(AD), ConsentStatus::Denied);
  EXPECT_EQ(Logged(rv::LogChannel::Warning, "You can't set advertising identifier consent status."),
            1);
  EXPECT_EQ(Logged(rv::LogChannel::Info, "'AdvertisingIdentifier' status changed"), 0);
}

TEST_F(ConsentServiceTest, AViewErrorEndsTheAskAndAppliesNothingCollectedBefore) {
  // The policy view grants first and the other view then fails, so there is a collected answer
  // that must be thrown away.
  otherView.answer = ViewScript::Answer::Error;
  Configure(
      {{"consent", ConsentNode({{1, "Tests.PolicyView", false}, {16, "Tests.OtherView", false}},
                               "Tests.CountingStore")}});
  auto service = Launch();
  Settle();
  ChangeRecorder changes(*service);

  auto result = service->AskForConsentAsync(PP | O16);
  ASSERT_TRUE(result.IsCompleted());
  EXPECT_EQ(result.Result().Error(), "declined in test");
  // Both views were shown, which proves that the first answer existed before the error; the checks
  // below show that none of it reached the store.
  EXPECT_EQ(showOrder.size(), 2u);
  EXPECT_TRUE(changes.events.empty());
  EXPECT_TRUE(CountingStore::statuses.empty());
  EXPECT_EQ(CountingStore::saves, 0);
  EXPECT_EQ(Logged(rv::LogChannel::Info,
                   "using view Tests.OtherView. Result is an error: 'declined in test'."),
            1);
}

TEST_F(ConsentServiceTest, AnAnswerEqualToTheStoredStatusesRaisesNothingAndSavesNothing) {
  // The stored status already equals the answer the view will give, so the ask succeeds without an
  // event or a save.
  CountingStore::statuses = {{PP, Granted}};
  Configure({{"consent", ConsentNode({{1, "Tests.PolicyView", false}}, "Tests.CountingStore")}});
  auto service = Launch();
  Settle();
  ChangeRecorder changes(*service);

  auto result = service->AskForConsentAsync(PP);
  EXPECT_EQ(*result.Result().ConsentsStatuses(), (Events{{PP, Granted}}));
  EXPECT_TRUE(changes.events.empty());
  EXPECT_EQ(CountingStore::saves, 0);

  // With the stored status gone, the same answer counts as a change: one event and one save.
  CountingStore::statuses.clear();
  service->AskForConsentAsync(PP);
  EXPECT_EQ(changes.events, (Events{{PP, Granted}}));
  EXPECT_EQ(CountingStore::saves, 1);
}

TEST_F(ConsentServiceTest, UnsupportedTypesAndInvalidViewsFailWithTheirTexts) {
  // The configuration gives this view mask 3, PP and AN, while the view itself supports only PP.
  // This mismatch drives the second failure below.
  policyView.supported = PP;
  Configure(
      {{"consent", ConsentNode({{3, "Tests.PolicyView", false}, {4, "Tests.Missing", false}})}});
  auto service = Launch();
  Settle();
  EXPECT_EQ(Logged(rv::LogChannel::Error,
                   "ConsentService consent view type 'Tests.Missing' not "
                   "found. Check 'ConsentConfigNode'."),
            1);

  // No configured view covers AD, so the whole ask fails before any view is shown, even though PP
  // could be asked. The supported types in the log come from the configuration, which is why
  // Analytics is listed.
  auto unsupported = service->AskForConsentAsync(PP | AD);
  EXPECT_EQ(unsupported.Result().Error(), "Unable to ask for consent. Unsupported consent type.");
  EXPECT_EQ(
      Logged(rv::LogChannel::Error,
             "ConsentService AskForConsentAsync unable to ask for consent of type "
             "'AdvertisingIdentifier'. Supported consent types are 'PrivacyPolicy, Analytics'. "
             "Configure consent views for missing types in 'ConsentConfigNode'."),
      1);
  EXPECT_TRUE(showOrder.empty());

  // AN passes the configuration check but not the view's own, so this failure has a different
  // text.
  auto invalid = service->AskForConsentAsync(AN);
  EXPECT_EQ(invalid.Result().Error(), "Configuration error. Invalid consent type for view.");
  EXPECT_EQ(
      Logged(rv::LogChannel::Error,
             "ConsentService AskForConsentAsync 'Tests.PolicyView' does not support consent "
             "types 'Analytics'. Asking for consent type 'Analytics' failed. Fix configuration "
             "in 'ConsentConfigNode'."),
      1);
  EXPECT_TRUE(showOrder.empty());

  // ConsentNode was given no management view, which is an error only when that view is opened.
  EXPECT_EQ(service->OpenConsentManagementAsync().Result().Error(),
            "Configuration consent view is not configured.");
}

TEST_F(ConsentServiceTest, GetConsentStatusOfAMaskWarnsAndAnswersUnknown) {
  Configure({{"consent", ConsentNode({{3, "Tests.PolicyView", false}})}});
  auto service = Launch();
  // Setting accepts a mask and stores the status for both types, while reading needs exactly one
  // type.
  service->SetConsentStatus(PP | AN, Granted);
  EXPECT_EQ(service->GetConsentStatus(AN), Granted);
  // Two types, no type and all types are each refused with a warning, hence the count of 3 below.
  for (ConsentType mask : {PP | AN, ConsentType::None, ConsentType::All}) {
    EXPECT_EQ(service->GetConsentStatus(mask), Unknown) << ToLogText(mask);
  }
  EXPECT_EQ(Logged(rv::LogChannel::Warning,
                   "ConsentService GetConsentStatus invalid 'consentType'. "
                   "GetConsentStatus method does not support 'consentType' "
                   "parameter in form of bitmask."),
            3);
}

TEST_F(ConsentServiceTest, TheManagementViewSeesEveryTypeAndOnlyRealChangesAreRaised) {
  // The arguments after the view list name the store and the management view.
  Configure({{"consent", ConsentNode({{1, "Tests.PolicyView", false}}, "Tests.CountingStore",
                                     "Tests.OtherView")}});
  auto service = Launch();
  Settle();
  ChangeRecorder changes(*service);

  auto result = service->OpenConsentManagementAsync();
  ASSERT_EQ(otherView.shows.size(), 1u);
  // The management view receives all five types with their current status, whether or not an entry
  // in the list covers them. AD shows Denied because its status comes from the platform answer and
  // not from the store.
  EXPECT_EQ(otherView.shows[0], (Events{{PP, Unknown},
                                        {AN, Unknown},
                                        {PR, Unknown},
                                        {AD, ConsentStatus::Denied},
                                        {O16, Unknown}}));
  EXPECT_EQ(result.Result().ConsentsStatuses()->size(), 5u);
  // The view grants five types, but only four events follow: AD ignores the grant.
  EXPECT_EQ(changes.events, (Events{{PP, Granted}, {AN, Granted}, {PR, Granted}, {O16, Granted}}));
}

TEST_F(ConsentServiceTest, WithoutTheConsentNodeEveryCallAnswersAsUnconfigured) {
  Configure(nlohmann::json::object());
  auto service = Launch();
  EXPECT_EQ(
      Logged(rv::LogChannel::Error,
             "'ConsentConfigNode' is not set up. This is required for ConsentService to work."),
      1);
  EXPECT_EQ(service->GetConsentStatus(PP), Unknown);
  // Without a configuration the service still accepts calls; this one leaves a warning and writes
  // no preference, as the last check confirms.
  service->SetConsentStatus(PP, Granted);
  EXPECT_EQ(Logged(rv::LogChannel::Warning, "SetConsentStatus of 'PrivacyPolicy' has no effect"),
            1);
  EXPECT_EQ(service->AskForConsentAsync(PP).Result().Error(),
            "Unable to ask for consent. Unsupported consent type.");
  // Asking for nothing is no error: it succeeds with an empty list, unlike the ask for PP above.
  auto nothing = service->AskForConsentAsync(ConsentType::None);
  EXPECT_TRUE(nothing.Result().ConsentsStatuses()->empty());
  EXPECT_EQ(service->OpenConsentManagementAsync().Result().Error(),
            "Configuration consent view is not configured.");
  EXPECT_FALSE(world->prefs().HasKey("consent_status_PrivacyPolicy"));
}

TEST_F(ConsentServiceTest, AFailingAutomaticAskIsLogged) {
  // The automatic ask has no caller to receive the exception, so the log is the only place where
  // the failure shows.
  policyView.answer = ViewScript::Answer::Throw;
  Configure({{"consent", ConsentNode({{1, "Tests.PolicyView", true}})}});
  Launch();
  Settle();
  EXPECT_EQ(
      Logged(rv::LogChannel::Error, "ConsentService AskForConsentAutomatically failed: view broke"),
      1);
}

TEST_F(ConsentServiceTest, AsksWaitForThePlatformButAreReleasedWhenItNeverAnswers) {
  // Removes any cached answer, so the automatic ask has to wait for the platform.
  world->prefs().DeleteKey("consent_status_AdvertisingIdentifier");
  adRequest.answerAtOnce.reset();  // the request stays unanswered
  Configure({{"consent", ConsentNode({{1, "Tests.PolicyView", true}})}});
  Launch();
  Settle();
  EXPECT_TRUE(showOrder.empty());
  // 12 turns of 0.5 s make 6 s, past the 5 s limit. The ask then goes ahead without the platform's
  // answer, and the view appears once.
  world.Tick(0.5, 12);
  EXPECT_EQ(showOrder.size(), 1u);
  EXPECT_EQ(Logged(rv::LogChannel::Warning,
                   "did not answer the advertising-identifier request within 5 s"),
            1);
}

// One row of the store test. The name becomes part of the test name, so it has to be unique and
// may hold only letters, digits and underscores. The error is a text to look for on the error
// channel, and errorCount says how often it must occur.
struct StoreCase {
  const char* name;
  bool dataServiceInstalled;
  const char* error;
  int errorCount;
};

class DataServiceStoreTest : public PrivacyTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(DataServiceStoreTest, UsesAnInitialisedContainerAtOnceOrReportsTheMissingModule) {
  const StoreCase& c = GetParam();
  if (c.dataServiceInstalled) {
    // Registered before Launch, so the container is ready by the time the store is created.
    Core::Register<DataService, IDataService>(std::make_shared<DataService>());
  }
  Configure({{"consent", ConsentNode({{1, "Tests.PolicyView", true}},
                                     "Halvora.Privacy.DataServiceConsentStatusData")}});
  Launch();
  Settle();
  // The view is shown in every case: a store that cannot be created costs the saving of answers,
  // not the asking. Only the preference below tells the cases apart.
  EXPECT_EQ(showOrder.size(), 1u);
  EXPECT_EQ(world->prefs().HasKey("consent_status_PrivacyPolicy"), c.dataServiceInstalled);
  EXPECT_EQ(Logged(rv::LogChannel::Error, c.error), c.errorCount);
}

// The last two rows run the same setup and look for two different errors, the store's own and that
// of the controller that could not create it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataServiceStoreTest,
    ::testing::Values(
        // The data service started first, so its container notice went out before the store
        // was created: the store must not wait for it.
        StoreCase{"installed", true, "DataServiceConsentStatusData", 0},
        StoreCase{"missing", false,
                  "DataServiceConsentStatusData requires Data module that is not installed.", 1},
        StoreCase{
            "missingCreation", false,
            "ConsentStatusController could not create instance of "
            "'Halvora.Privacy.DataServiceConsentStatusData'. Consent statuses won't be saved. "
            "Check 'ConsentConfigNode'",
            1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ConsentServiceTest, AStoredValueThatIsNoStatusReadsUnknownAndIsLoggedOnce) {
  // 7 is not the number of any status, so it reads as Unknown. The second read must not log again,
  // hence two reads and one warning.
  world->prefs().SetInt("consent_status_Analytics", 7);
  Configure({{"consent", ConsentNode({{3, "Tests.PolicyView", false}})}});
  auto service = Launch();
  EXPECT_EQ(service->GetConsentStatus(AN), Unknown);
  EXPECT_EQ(service->GetConsentStatus(AN), Unknown);
  EXPECT_EQ(Logged(rv::LogChannel::Warning, "found the value 7 under 'consent_status_Analytics'"),
            1);
}

}  // namespace
}  // namespace Halvora::Privacy::test
