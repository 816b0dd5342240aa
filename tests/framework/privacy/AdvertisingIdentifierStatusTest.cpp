/*
 * Checks the consent store that takes its status from the platform's advertising-identifier
 * request instead of from the user. An answer travels from adRequest to the main thread, into the
 * cached preference and then, in a later turn, to subscribers, so the tests tick the world before
 * they look at events. The cache supplies the status at the next launch until the platform
 * answers. Preferences and the scripted answer must be set before Create, because the store sends
 * its request while it is being created.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/core/PrefsDataContainer.h"
#include "framework/privacy/PlatformAdvertisingIdentifierStatusData.h"
#include "tests/framework/privacy/PrivacyTestSupport.h"

namespace Halvora::Privacy::test {
namespace {

// Preference that caches the last platform answer as a number; the tests below show 1 for Granted
// and 2 for Denied.
constexpr const char* kKey = "consent_status_AdvertisingIdentifier";

class AdvertisingIdentifierStatusTest : public PrivacyTest {
 protected:
  // Starts each test as a first launch: no cached status, and a request that stays open until the
  // test answers it.
  AdvertisingIdentifierStatusTest() {
    world->prefs().DeleteKey(kKey);
    adRequest.answerAtOnce.reset();
  }

  // Calling this again stands for another launch on the same preferences. The events list is
  // shared by all stores of a test, so a launch without news leaves its size unchanged.
  std::unique_ptr<PlatformAdvertisingIdentifierStatusData> Create() {
    auto store = std::make_unique<PlatformAdvertisingIdentifierStatusData>(
        adRequest, std::make_unique<PrefsDataContainer>());
    // Subscribed right after creation, as the consent service does.
    subscription = store->SubscribeConsentStatusChanged(
        [this](ConsentStatus status) { events.push_back(status); });
    return store;
  }

  std::vector<ConsentStatus> events;
  rv::Subscription subscription;
};

TEST_F(AdvertisingIdentifierStatusTest, FirstLaunchReadsUnknownUntilThePlatformAnswers) {
  auto store = Create();
  // Taken before the answer arrives, so the test can watch a waiter being released rather than ask
  // after the fact.
  auto ready = store->WaitForInitialization();
  EXPECT_EQ(store->GetConsentStatus(), ConsentStatus::Unknown);
  EXPECT_EQ(adRequest.requests, 1);  // a read does not ask again while a request is out

  adRequest.Answer(true);
  adRequest.Answer(false);      // only the first answer of a request counts
  EXPECT_TRUE(events.empty());  // raised in a later turn
  world.Tick(0.02, 2);
  EXPECT_EQ(events, (std::vector<ConsentStatus>{ConsentStatus::Granted}));
  EXPECT_TRUE(ready.IsCompleted());
  EXPECT_EQ(store->GetConsentStatus(), ConsentStatus::Granted);
  EXPECT_EQ(world->prefs().GetInt(kKey), 1);
  // The identifier itself must not appear on any of the three log channels, hence a sum of zero.
  EXPECT_EQ(Logged(rv::LogChannel::Info, adRequest.identifier) +
                Logged(rv::LogChannel::Warning, adRequest.identifier) +
                Logged(rv::LogChannel::Error, adRequest.identifier),
            0);
}

TEST_F(AdvertisingIdentifierStatusTest, ADeviceSettingChangedSinceLastLaunchReplacesTheCache) {
  // The cache says Granted while the platform will answer Denied, so the difference has to produce
  // exactly one event.
  world->prefs().SetInt(kKey, 1);
  adRequest.answerAtOnce = false;
  auto store = Create();
  world.Tick(0.02, 2);
  EXPECT_EQ(events, (std::vector<ConsentStatus>{ConsentStatus::Denied}));
  EXPECT_EQ(store->GetConsentStatus(), ConsentStatus::Denied);

  auto unchanged = Create();  // the next launch: same setting, no event
  world.Tick(0.02, 2);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_TRUE(unchanged->WaitForInitialization().IsCompleted());
}

TEST_F(AdvertisingIdentifierStatusTest, WithoutPlatformSupportTheStatusIsDeniedAnnouncedOnce) {
  adRequest.canRequest = false;
  auto store = Create();
  // The store settles on Denied without asking, but the subscription is made only after
  // construction; an event raised at once would be lost, so it has to wait for a later turn.
  EXPECT_TRUE(events.empty());
  world.Tick(0.02, 2);
  EXPECT_EQ(events, (std::vector<ConsentStatus>{ConsentStatus::Denied}));
  EXPECT_TRUE(store->WaitForInitialization().IsCompleted());

  // Denied is already cached from the first launch, so the second one has no change to announce.
  auto nextLaunch = Create();
  world.Tick(0.02, 2);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(nextLaunch->GetConsentStatus(), ConsentStatus::Denied);
}

TEST_F(AdvertisingIdentifierStatusTest, WritesNeverChangeTheStatus) {
  adRequest.answerAtOnce = true;
  auto store = Create();
  world.Tick(0.02, 2);
  // The platform has granted, and the attempt to store Denied only leaves a warning behind.
  store->SetConsentStatus(ConsentStatus::Denied);
  EXPECT_EQ(store->GetConsentStatus(), ConsentStatus::Granted);
  EXPECT_EQ(Logged(rv::LogChannel::Warning,
                   "You can't set advertising identifier consent status. "
                   "This action will have no effect!"),
            1);
}

TEST_F(AdvertisingIdentifierStatusTest, AnAnswerFromAnotherThreadIsHandledOnTheMainThread) {
  auto store = Create();
  // The join guarantees that the answer has been given before the next check, so Unknown there
  // means it is queued and not merely late.
  std::thread([&] { adRequest.Answer(true); }).join();
  EXPECT_EQ(store->GetConsentStatus(), ConsentStatus::Unknown);
  // Runs the queued answer on this thread; the ticks that follow deliver the event.
  Utility::ThreadUtility::InvokeAwaitingCallbacks();
  world.Tick(0.02, 2);
  EXPECT_EQ(store->GetConsentStatus(), ConsentStatus::Granted);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(AdvertisingIdentifierStatusTest, APlatformThatNeverAnswersReleasesWaitersAfterFiveSeconds) {
  world->prefs().SetInt(kKey, 2);
  auto store = Create();
  auto ready = store->WaitForInitialization();
  // 9 turns of 0.5 s make 4.5 s, just short of the limit; the 3 turns below bring it to 6 s.
  world.Tick(0.5, 9);
  EXPECT_FALSE(ready.IsCompleted());
  world.Tick(0.5, 3);
  EXPECT_TRUE(ready.IsCompleted());
  // The timeout releases waiters but does not touch the cached status, and it raises no event: the
  // list at the end holds only the late Granted.
  EXPECT_EQ(store->GetConsentStatus(), ConsentStatus::Denied);

  adRequest.Answer(true);  // a late answer still updates the cache
  world.Tick(0.02, 2);
  EXPECT_EQ(store->GetConsentStatus(), ConsentStatus::Granted);
  EXPECT_EQ(events, (std::vector<ConsentStatus>{ConsentStatus::Granted}));
}

}  // namespace
}  // namespace Halvora::Privacy::test
