/*
 * Checks how AdImpressionTracker queues, stores, uploads and drops advert impressions. An
 * impression passed to TrackImpression joins a queue that is written to the preferences at once,
 * and its oldest record goes out as an HTTP request that a test answers by hand through the fake
 * client. An answer either removes that record and starts the next upload, or leaves it queued for
 * a retry in game time. Environment settings are put in place before StartTracker. A restart is
 * played by destroying the tracker's object, running a frame and calling StartTracker again on the
 * same preferences.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/net/CurlHttpClient.h"
#include "sdk/adverts/AdImpressionTracker.h"
#include "sdk/adverts/ImpressionStore.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/platform/net/TestPoster.h"
#include "tests/sdk/adverts/AdvertTestProcess.h"
#include "tests/sdk/adverts/StoredImpressions.h"

namespace sdk {
namespace {

class ImpressionTrackerTest : public test::AdvertTestProcess {
 protected:
  ImpressionTrackerTest() {
    // The base constructor has already run and unset this variable, so it has to be set here, in
    // the derived one. The value ends in a slash, and the expected URLs show a single slash before
    // "send-data".
    setenv("RV_IMPRESSIONS_SERVER_URL", "https://impressions.example/base/", 1);
  }
  ~ImpressionTrackerTest() override {
    // The environment belongs to the whole test process, so a value left behind would reach the
    // tests that run after this one.
    unsetenv("RV_IMPRESSIONS_SERVER_URL");
    unsetenv("RV_IMPRESSIONS_BACKLOG_LIMIT");
  }

  // Called more than once in a test to play a restart: the preferences stay, while queue, counters
  // and limit are those of a new component. Destroy the previous tracker and run a frame first, as
  // the callers do.
  AdImpressionTracker& StartTracker() {
    rv::GameObject& object =
        world->CreateGameObject(AdImpressionTracker::kObjectName, &facade->transform());
    AdImpressionTracker& tracker = object.AddComponent<AdImpressionTracker>();
    tracker.Initialize();
    return tracker;
  }
  static nlohmann::json Raw(double revenue) {
    return {{"network_name", "SimNetwork"}, {"publisher_revenue", revenue}};
  }
  // The stored queue must hold exactly the records the tracker holds, in order.
  void ExpectStoredList(const AdImpressionTracker& tracker) {
    EXPECT_EQ(test::StoredImpressionTexts(world->prefs()), QueueTexts(tracker));
    // Equal text lists are not enough for an empty queue, because a stored empty array would also
    // compare equal; the key itself must be gone.
    if (tracker.impressionList().empty()) {
      EXPECT_FALSE(world->prefs().HasKey("MP_IMP_LIST"));
    }
  }
  static std::vector<std::string> QueueTexts(const AdImpressionTracker& tracker) {
    // The namespace is needed here: unqualified, the name would find this member, which hides the
    // helper.
    return test::QueueTexts(tracker.impressionList());
  }
  static rv::HttpResponse Answer(int status, std::string body = {}) {
    rv::HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
  }
};

TEST_F(ImpressionTrackerTest, UploadsOldestFirstRetriesOnGameTimeAndDropsServerErrors) {
  AdImpressionTracker& tracker = StartTracker();
  tracker.TrackImpression(Raw(0.01), "MoPub", 0.01);
  tracker.TrackImpression(Raw(0.02), "IronSource", std::nullopt);
  // The second record waits in the queue until the first one has been answered with status 200.
  ASSERT_EQ(http->requests().size(), 1u) << "one upload at a time";
  const rv::HttpRequest& first = http->requests()[0];
  EXPECT_EQ(first.url, "https://impressions.example/base/send-data/v1");
  EXPECT_EQ(first.Header("Content-Type"), "application/json");
  const auto body = nlohmann::json::parse(first.body);
  EXPECT_EQ(body["ad_mediation"], "MoPub");
  EXPECT_EQ(body["app_id"], "app.rizuvizer");
  EXPECT_EQ(body["appsflyer_id"], "fake-appsflyer-id");
  EXPECT_EQ(body["server_version"], "v1");
  EXPECT_TRUE(body["request_timestamp"].is_string());
  EXPECT_EQ(body["network_name"], "SimNetwork");

  // 500, then a transport error: retries after 1 and 8 seconds of game time.
  world->time().SetTimeScale(0.5f);
  ASSERT_TRUE(http->AnswerNext(Answer(500)));
  // At time scale 0.5 a wait of 1 s game time lasts 2 s of real time, so nothing is sent after 1.9
  // s and the retry is there after 2.1 s.
  RunFor(1.9);
  EXPECT_EQ(http->requests().size(), 1u);
  RunFor(0.2);
  ASSERT_EQ(http->requests().size(), 2u);
  rv::HttpResponse broken;
  broken.error = rv::HttpError::Network;
  ASSERT_TRUE(http->AnswerNext(broken));
  // The second wait is 8 s of game time, or 16 s real: still nothing at 15.9 s, sent by 16.1 s.
  RunFor(15.9);
  EXPECT_EQ(http->requests().size(), 2u);
  RunFor(0.2);
  ASSERT_EQ(http->requests().size(), 3u);
  // Both kinds of failure count, the HTTP 500 and the transport error, and the record stays at the
  // front of the queue.
  EXPECT_EQ(tracker.failCount(), 2.0f);
  EXPECT_EQ(world.console.Count(rv::LogChannel::Warning,
                                "SendingImpressionData :: Failed :: the server answered HTTP "
                                "status 500; sent again in 1 s."),
            1);
  EXPECT_EQ(world.console.Count(rv::LogChannel::Warning,
                                "SendingImpressionData :: Failed :: the request failed ("),
            1);

  // 200 with another status: logged with the message escaped, dropped at once (a crash now
  // would not send it again); uploading goes on.
  ASSERT_TRUE(http->AnswerNext(Answer(200, R"({"status":"error","message":"bad\nforged line"})")));
  // No frame runs between the answer and these checks, so the removal, the store and the next
  // request all happen while the answer is delivered.
  ASSERT_EQ(tracker.impressionList().size(), 1u);
  ExpectStoredList(tracker);
  // The JSON escape in the body parses to a real line break; the expected text has a backslash and
  // an n instead, which keeps the log entry on one line.
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "Server Error :: bad\\nforged line"), 1);
  EXPECT_EQ(tracker.failCount(), 0.0f);
  ASSERT_EQ(http->requests().size(), 4u);
  // The mediation name given to TrackImpression picks the path: the IronSource record goes to its
  // own endpoint, the MoPub one to the plain path.
  EXPECT_EQ(http->requests()[3].url, "https://impressions.example/base/send-data/ironsource/v1");

  // 200 whose body is not a JSON object: a status other than "ok"; still dropped.
  ASSERT_TRUE(http->AnswerNext(Answer(200, "<html>")));
  EXPECT_TRUE(tracker.impressionList().empty());
  EXPECT_FALSE(tracker.impressionSending());
  EXPECT_FALSE(world->prefs().HasKey("MP_IMP_LIST")) << "the key goes with the last record";
}

TEST_F(ImpressionTrackerTest, TheQueueSurvivesARestartAndACorruptListStartsEmpty) {
  // Must come before StartTracker: without a server URL the tracker only stores, so no answer can
  // remove a record during this test.
  unsetenv("RV_IMPRESSIONS_SERVER_URL");
  AdImpressionTracker& tracker = StartTracker();
  EXPECT_EQ(world.console.Count(rv::LogChannel::Info,
                                "Impressions are kept on this device (0 waiting) until the "
                                "setting impressions.server_url names the impression server."),
            1);
  tracker.TrackImpression(Raw(0.01), "MoPub", 0.01);
  ExpectStoredList(tracker);  // stored with each append, before any frame
  tracker.TrackImpression(Raw(0.02), "MoPub", 0.02);
  ExpectStoredList(tracker);
  // The missing first letter lets the search match both "Impression" and "impression".
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "mpression"), 0);
  // Still one line after two appends: the notice belongs to the start, not to each record.
  EXPECT_EQ(world.console.Count(rv::LogChannel::Info, "impressions.server_url"), 1);
  world.Tick(0.02);
  const std::string stored = world->prefs().GetString("MP_IMP_LIST");
  const auto array = nlohmann::json::parse(stored);
  ASSERT_EQ(array.size(), 2u);
  EXPECT_EQ(stored, array.dump()) << "the stored form is the plain JSON array";
  world->Destroy(tracker.gameObject());
  world.Tick(0.02);

  AdImpressionTracker& restarted = StartTracker();
  ASSERT_EQ(restarted.impressionList().size(), 2u);
  EXPECT_EQ(restarted.impressionList().front()["publisher_revenue"], 0.01);
  // The total outlives the tracker that counted it: 0.01 + 0.02 from before the restart.
  EXPECT_DOUBLE_EQ(restarted.lifetimeRevenue(), 0.03);
  world->Destroy(restarted.gameObject());
  world.Tick(0.02);

  // One text that does not parse, and one that is valid JSON but no array. Each must give an empty
  // queue and exactly one error, which is why the console is cleared in each round.
  for (const char* corrupt : {"{not json", "{\"an\":\"object\"}"}) {
    world->prefs().SetString("MP_IMP_LIST", corrupt);
    world.console.Clear();
    AdImpressionTracker& fresh = StartTracker();
    EXPECT_TRUE(fresh.impressionList().empty());
    EXPECT_EQ(world.console.Count(rv::LogChannel::Error,
                                  "AdImpressionTracker :: DeserializeImpressions :: Can't "
                                  "Deserialize impression list :: "),
              1)
        << corrupt;
    world->Destroy(fresh.gameObject());
    world.Tick(0.02);
  }
}

// The backlog keeps the newest records: past the limit the oldest go (the one on its way too,
// whose answer then removes nothing), with one line when dropping starts and one with the count.
TEST_F(ImpressionTrackerTest, TheBacklogKeepsItsLimitByDroppingTheOldest) {
  setenv("RV_IMPRESSIONS_BACKLOG_LIMIT", "3", 1);
  AdImpressionTracker& tracker = StartTracker();
  EXPECT_EQ(tracker.backlogLimit(), 3u);
  // With a limit of 3, appending record 3 drops record 0 and appending record 4 drops record 1,
  // which leaves 2, 3 and 4.
  for (int i = 0; i < 5; ++i) tracker.TrackImpression({{"n", i}}, "MoPub", 0.01);
  ASSERT_EQ(http->requests().size(), 1u);  // record 0, dropped meanwhile
  EXPECT_EQ(tracker.impressionList().size(), 3u);
  EXPECT_EQ(tracker.impressionList().front()["n"], 2);
  ExpectStoredList(tracker);
  EXPECT_EQ(world.console.Count(rv::LogChannel::Warning,
                                "the backlog reached its limit of 3 records "
                                "(impressions.backlog_limit); the oldest are dropped"),
            1);
  ASSERT_TRUE(http->AnswerNext(Answer(200, R"({"status":"ok"})")));
  EXPECT_EQ(tracker.impressionList().size(), 3u) << "the answer was for a dropped record";
  ASSERT_EQ(http->requests().size(), 2u);
  // Record 1 was dropped before its turn came, so the upload after record 0 is record 2.
  EXPECT_EQ(nlohmann::json::parse(http->requests()[1].body)["n"], 2);
  world->Destroy(tracker.gameObject());
  world.Tick(0.02);
  // The total, here records 0 and 1, is looked for only after the tracker has been destroyed and a
  // frame has run.
  EXPECT_EQ(world.console.Count(rv::LogChannel::Warning,
                                "Impressions: 2 of the oldest records were dropped this run"),
            1);

  // A lower limit at the next start trims the stored backlog at once, with one line.
  setenv("RV_IMPRESSIONS_BACKLOG_LIMIT", "2", 1);
  // With no server there are no uploads, so only the limit can shorten the queue: of 2, 3 and 4,
  // record 2 goes.
  unsetenv("RV_IMPRESSIONS_SERVER_URL");
  AdImpressionTracker& trimmed = StartTracker();
  EXPECT_EQ(world.console.Count(rv::LogChannel::Warning,
                                "the stored backlog holds 3 records, more than the limit of 2 "
                                "(impressions.backlog_limit); dropped the 1 oldest."),
            1);
  EXPECT_EQ(trimmed.impressionList().front()["n"], 3);
  ExpectStoredList(trimmed);
  world->Destroy(trimmed.gameObject());
  world.Tick(0.02);

  // Zero, a negative number, a fraction and a word are all refused; the tracker then takes its
  // default limit and warns once.
  for (const char* bad : {"0", "-4", "2.5", "many"}) {
    setenv("RV_IMPRESSIONS_BACKLOG_LIMIT", bad, 1);
    world.console.Clear();
    AdImpressionTracker& fallback = StartTracker();
    EXPECT_EQ(fallback.backlogLimit(), AdImpressionTracker::kDefaultBacklogLimit) << bad;
    EXPECT_EQ(world.console.Count(rv::LogChannel::Warning,
                                  "The setting impressions.backlog_limit is not a whole number"),
              1)
        << bad;
    world->Destroy(fallback.gameObject());
    world.Tick(0.02);
  }
}

// Every removal is stored at once: after a crash only the records the server has not taken yet
// are sent again.
TEST_F(ImpressionTrackerTest, ACrashAfterAnAnswerSendsOnlyWhatTheServerHasNotTaken) {
  AdImpressionTracker& tracker = StartTracker();
  for (int i = 0; i < 3; ++i) tracker.TrackImpression({{"n", i}}, "MoPub", 0.01);
  // Answers record 0, so records 1 and 2 are left in the queue and in the store.
  ASSERT_TRUE(http->AnswerNext(Answer(200, R"({"status":"ok"})")));
  ASSERT_EQ(tracker.impressionList().size(), 2u);
  ExpectStoredList(tracker);
  // The store as a crash leaves it: what was written, read by a new process.
  const ImpressionStore::Loaded reread = ImpressionStore::Read(world->prefs());
  ASSERT_TRUE(reread.problems.empty());
  ASSERT_EQ(reread.queue.size(), 2u);
  EXPECT_EQ(reread.queue.front()["n"], 1);
  // Someone else changed the stored text: the next store writes the page again.
  world->prefs().SetString("MP_IMP_LIST", "[]");
  // Takes record 1 away. The store must then hold record 2 although the text under the key was
  // replaced in between.
  ASSERT_TRUE(http->AnswerNext(Answer(200, R"({"status":"ok"})")));
  ExpectStoredList(tracker);
  tracker.TrackImpression({{"n", 3}}, "MoPub", 0.01);
  world->prefs().SetString("MP_IMP_LIST", "[{\"n\":9}]");
  tracker.TrackImpression({{"n", 4}}, "MoPub", 0.01);
  ExpectStoredList(tracker);
  std::vector<int> numbers;
  for (const std::string& text : QueueTexts(tracker))
    numbers.push_back(nlohmann::json::parse(text)["n"]);
  // The foreign record 9 never enters the queue: the tracker writes from memory and does not read
  // the changed text back.
  EXPECT_EQ(numbers, (std::vector<int>{2, 3, 4}));
}

// Floors are compared with the running total, and a floor counts as passed only when the total is
// above it. The totals are 0.4, then 0.45, then 1.2, which give three, one and two new events.
TEST_F(ImpressionTrackerTest, RevenueFloorsAreRecordedOncePerInstallation) {
  struct Step {
    double revenue;
    std::vector<std::string> newEvents;
  };
  const std::vector<Step> steps{
      {0.4,
       {"ad_revenue_over_0_1", "ad_revenue_over_0_2",
        "ad_revenue_over_0_3"}},  // 0.4 does not pass 0.4
      {0.05, {"ad_revenue_over_0_4"}},
      {0.75, {"ad_revenue_over_0_5", "ad_revenue_over_1"}},
  };
  AdImpressionTracker& tracker = StartTracker();
  for (const Step& step : steps) {
    // Cleared before each step so that the names compared are those of this step alone.
    analytics->events.clear();
    tracker.TrackImpression(Raw(step.revenue), "MoPub", step.revenue);
    EXPECT_EQ(analytics->EventNames(), step.newEvents) << step.revenue;
  }
  world->Destroy(tracker.gameObject());
  world.Tick(0.02);
  analytics->events.clear();
  AdImpressionTracker& restarted = StartTracker();
  // Zero revenue leaves the total at 1.2, yet the new tracker still moves up to floor 6, the
  // number of events recorded before, without sending them again.
  restarted.TrackImpression(Raw(0.0), "MoPub", 0.0);
  EXPECT_TRUE(analytics->EventNames().empty()) << "a new process passes the same floors silently";
  EXPECT_EQ(restarted.actualFloor(), 6);
}

// Against a loopback server answering 500 and then 200: the retry comes after 1 s of game time.
TEST_F(ImpressionTrackerTest, RetriesAgainstALoopbackServer) {
  httplib::Server server;
  // The handler runs on a server thread while the test reads the counter, so both sides take this
  // lock.
  std::mutex mutex;
  int requests = 0;
  server.Post("/send-data/v1", [&](const httplib::Request&, httplib::Response& response) {
    std::lock_guard lock(mutex);
    // Only the first request gets a 500. The body says "ok" both times, so the failure has to be
    // recognised by the HTTP status.
    response.status = ++requests == 1 ? 500 : 200;
    response.set_content(R"({"status":"ok"})", "application/json");
  });
  // Declared after the server, mutex and counter that it depends on, so it is destroyed before
  // them.
  rv::test::LoopbackServer loopback(server);
  setenv("RV_IMPRESSIONS_SERVER_URL", loopback.Url().c_str(), 1);
  rv::test::TestPoster queue;
  // A copy with only the HTTP client exchanged; the other services remain the fixture's fakes.
  SdkPlatformServices withCurl = services;
  withCurl.http = std::make_shared<rv::CurlHttpClient>(queue.poster());
  SdkPlatform::Install(withCurl);
  auto count = [&] {
    std::lock_guard lock(mutex);
    return requests;
  };

  AdImpressionTracker& tracker = StartTracker();
  tracker.TrackImpression(Raw(0.01), "MoPub", 0.01);
  // Waits for the real network answer. Game time is moved by RunFor, so the 1 s retry wait is
  // measured by the frames below: none at 0.9 s, sent by 1.1 s.
  ASSERT_TRUE(queue.RunUntil([&] { return tracker.failCount() == 1.0f; }));
  RunFor(0.9);
  EXPECT_EQ(count(), 1);
  RunFor(0.2);
  ASSERT_TRUE(queue.RunUntil([&] { return tracker.impressionList().empty(); }));
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(world.console.Count(rv::LogChannel::Info,
                                "AdImpressionTracker :: SendingImpressionData :: OK"),
            1);
  // Puts the fake client back while the local queue, whose poster the curl client was given, still
  // exists.
  SdkPlatform::Install(services);
}

}  // namespace
}  // namespace sdk
