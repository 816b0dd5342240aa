/*
 * Plays scripted bridge answers into the remote-config component and checks the events, flags and
 * values that come out. A test scripts an answer, makes the static call, then lets the bridge
 * deliver or the world tick, and the fixture's counters show which events were raised. Stored
 * values carry over between the fetches of one test, so their order matters.
 */
#include <gtest/gtest.h>

#include "sdk/FirebaseRemoteConfig.h"
#include "tests/sdk/SdkTestProcess.h"

namespace sdk {
namespace {

using Answer = rv::FakeRemoteConfigAnswer;

class RemoteConfigTest : public test::SdkTestProcess {
 protected:
  RemoteConfigTest() {
    facade = &StartFacade(test::Plist(""));
    AddChild<FirebaseRemoteConfig>(*facade, FirebaseRemoteConfig::kObjectName);
    // The handlers count into members of this fixture, and the subscriptions are declared after
    // the counters, so they are destroyed first.
    successes = FirebaseRemoteConfig::FirebaseRemoteConfigFetchedSuccessfulEvent().Subscribe(
        [this] { ++fetchedOk; });
    failures = FirebaseRemoteConfig::FirebaseRemoteConfigFetchedFailEvent().Subscribe(
        [this] { ++fetchedFail; });
    initialised = FirebaseRemoteConfig::FirebaseRemoteConfigInitializedSuccessfulEvent().Subscribe(
        [this] { ++initOk; });
  }
  void Fetch(Answer answer) {
    // The answer has to be scripted before the call that uses it; delivering in the same step lets
    // a test check counters and values right after Fetch.
    remoteConfig->ScriptFetch(std::move(answer));
    FirebaseRemoteConfig::FetchFirebaseRemoteConfig();
    remoteConfig->DeliverPending();
  }
  static std::string Value(const char* key) { return FirebaseRemoteConfig::GetValueForKey(key); }

  Quokit* facade = nullptr;
  int fetchedOk = 0, fetchedFail = 0, initOk = 0;
  rv::Subscription successes, failures, initialised;
};

TEST_F(RemoteConfigTest, SuccessesReplaceTheWholeMapFailuresKeepIt) {
  remoteConfig->ScriptInitialize(Answer::Succeed());
  FirebaseRemoteConfig::Initialize();
  EXPECT_TRUE(FirebaseRemoteConfig::FirebaseConfigInitialized());
  EXPECT_EQ(remoteConfig->lastMinimumFetchInterval(), 3600);
  remoteConfig->DeliverPending();
  EXPECT_EQ(initOk, 1);
  EXPECT_EQ(Value("a"), "") << "nothing before the first fetch";

  Fetch(Answer::List({{"a", "1"}, {"b", "2"}, {"a", "3"}}));
  EXPECT_EQ(Value("a"), "3") << "a repeated key keeps its last value";
  EXPECT_EQ(Value("b"), "2");

  Fetch(Answer::Json(R"({"b":"20","c":true})"));
  EXPECT_EQ(Value("a"), "") << "keys missing from a later fetch disappear";
  EXPECT_EQ(Value("c"), "TRUE");

  Fetch(Answer::Json(""));
  EXPECT_EQ(Value("b"), "20") << "an empty text is a success that keeps the values";

  Fetch(Answer::Fail());
  EXPECT_EQ(Value("b"), "20");
  // The list, the JSON object and the empty text make the three successes; the last answer is the
  // one failure and leaves Ready set.
  EXPECT_EQ(fetchedOk, 3);
  EXPECT_EQ(fetchedFail, 1);
  EXPECT_TRUE(FirebaseRemoteConfig::FirebaseConfigReady());
  EXPECT_TRUE(FirebaseRemoteConfig::FirebaseConfigFetched());
}

TEST_F(RemoteConfigTest, UnreadableAnswersAreFailuresThatKeepTheOldValues) {
  FirebaseRemoteConfig::Initialize();
  Fetch(Answer::Json(R"({"keep":"yes"})"));
  // Its value differs from the stored one, so a list applied in spite of the throw would show.
  Answer throwing = Answer::List({{"keep", "no"}});
  throwing.listReadThrows = true;
  // Broken text, an array, a bare string and a list that throws make the four failures; the fetch
  // above is the one success.
  for (Answer answer :
       {Answer::Json("{not json"), Answer::Json("[1,2,3]"), Answer::Json("\"MP\""), throwing}) {
    Fetch(answer);
    EXPECT_EQ(Value("keep"), "yes");
  }
  EXPECT_EQ(fetchedOk, 1);
  EXPECT_EQ(fetchedFail, 4);
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "yes"), 0) << "values are never logged";
}

TEST_F(RemoteConfigTest, FailuresBeforeAnySuccessSetOnlyFetched) {
  remoteConfig->ScriptInitialize(Answer::Fail());
  FirebaseRemoteConfig::Initialize();
  remoteConfig->DeliverPending();
  EXPECT_EQ(fetchedFail, 1) << "an initialisation failure releases the waiters as a failed fetch";
  EXPECT_TRUE(FirebaseRemoteConfig::FirebaseConfigFetched());
  EXPECT_FALSE(FirebaseRemoteConfig::FirebaseConfigReady());
}

TEST_F(RemoteConfigTest, AMissingBridgeClassReportsAFailedFetchOneFrameLater) {
  SdkPlatformServices withoutBridge = services;
  withoutBridge.remoteConfig.reset();
  SdkPlatform::Install(withoutBridge);

  FirebaseRemoteConfig::Initialize();
  EXPECT_EQ(fetchedFail, 0) << "never inside the call";
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error,
                                "failed to load com.tarvik.sdk.firebaseremoteconfig"),
            1);
  world.Tick();
  EXPECT_EQ(fetchedFail, 1);
  EXPECT_TRUE(FirebaseRemoteConfig::FirebaseConfigFetched());
}

TEST_F(RemoteConfigTest, HuaweiOnlyDevicesNeverCallTheBridge) {
  device->hmsOnly = true;
  FirebaseRemoteConfig::Initialize();
  FirebaseRemoteConfig::FetchFirebaseRemoteConfig();
  // Gives a failure put off to the next frame, as in the test above, time to show. The counters
  // only grow, so a sum of zero means that none of the three events came.
  world.Tick();
  EXPECT_EQ(remoteConfig->initializeCalls(), 0);
  EXPECT_EQ(remoteConfig->fetchCalls(), 0);
  EXPECT_EQ(fetchedOk + fetchedFail + initOk, 0);
}

}  // namespace
}  // namespace sdk
