#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "sdk/adverts/AdImpressionTracker.h"
#include "sdk/adverts/ImpressionStore.h"
#include "tests/sdk/SdkTestProcess.h"
#include "tests/sdk/adverts/StoredImpressions.h"

namespace sdk {
namespace {

using test::Numbers;

constexpr int kPage = static_cast<int>(ImpressionQueue::kPageRecords);

// The numbers of the half-open spans, in order.
std::vector<int> Range(std::initializer_list<std::pair<int, int>> spans) {
  std::vector<int> numbers;
  for (const auto& [first, end] : spans) {
    for (int n = first; n < end; ++n) numbers.push_back(n);
  }
  return numbers;
}

// The tracker in a program that can be quit and launched again on the same preference file.
class ImpressionStoreTest : public test::SdkTestProcess {
 protected:
  ImpressionStoreTest() : SdkTestProcess(test::RelaunchableWorld::Prefs::OnDisk) {
    unsetenv("RV_IMPRESSIONS_SERVER_URL");
  }
  ~ImpressionStoreTest() override {
    unsetenv("RV_IMPRESSIONS_SERVER_URL");
    unsetenv("RV_IMPRESSIONS_BACKLOG_LIMIT");
  }

  AdImpressionTracker& Start() {
    tracker = &world->CreateGameObject(AdImpressionTracker::kObjectName)
                   .AddComponent<AdImpressionTracker>();
    tracker->Initialize();
    return *tracker;
  }
  // Quits (the preferences are written) and starts again with a fresh HTTP fake.
  AdImpressionTracker& Relaunch() {
    world.Relaunch();
    http = std::make_shared<rv::FakeHttpClient>();
    services.http = http;
    SdkPlatform::Install(services);
    return Start();
  }
  void Track(int n) { tracker->TrackImpression({{"n", n}}, "MoPub", 0.01); }
  std::vector<int> Queued() const { return Numbers(test::QueueTexts(tracker->impressionList())); }
  std::vector<int> Stored() { return Numbers(test::StoredImpressionTexts(world->prefs())); }
  // What a new process would read now (what the next flush writes): the tracker's queue, in
  // the layout the store writes.
  void ExpectStoreHoldsTheQueue(const std::string& when) {
    EXPECT_EQ(Stored(), Queued()) << when;
    const ImpressionStore::Loaded reread = ImpressionStore::Read(world->prefs());
    EXPECT_TRUE(reread.problems.empty()) << when;
    EXPECT_FALSE(reread.stale) << when;
  }
  int ErrorLines(const std::string& text) {
    return world.console.Count(rv::LogChannel::Error, text);
  }

  AdImpressionTracker* tracker = nullptr;
};

// A save of the single-array form, as large as the backlog allows, is read whole and in order
// (pages past the ninth sort before the second as text) and carried over into pages at once.
TEST_F(ImpressionStoreTest, AnOldSingleArrayIsReadWholeInOrderAndCarriedOver) {
  nlohmann::json old = nlohmann::json::array();
  for (int n = 0; n < 1000; ++n) old.push_back({{"ad_mediation", "MoPub"}, {"n", n}});
  world->prefs().SetString("MP_IMP_LIST", old.dump());
  Relaunch();
  EXPECT_EQ(ErrorLines("mpression"), 0);
  EXPECT_EQ(Queued(), Range({{0, 1000}}));
  world.Tick();
  const int pages = (1000 + kPage - 1) / kPage;
  EXPECT_EQ(world->prefs().GetString("MP_IMP_LIST.pages"), "[2," + std::to_string(pages) + "]");
  EXPECT_EQ(nlohmann::json::parse(world->prefs().GetString("MP_IMP_LIST")).size(),
            ImpressionQueue::kPageRecords);
  ExpectStoreHoldsTheQueue("after the carry-over");

  Relaunch();
  EXPECT_EQ(Queued(), Range({{0, 1000}}));
  Track(1000);  // at the limit of 1000: the oldest goes
  EXPECT_EQ(Queued(), Range({{1, 1001}}));
  ExpectStoreHoldsTheQueue("after an append at the limit");
}

// Appends past the limit, then uploads one by one across page boundaries: after every change the
// store holds the whole queue, relaunches read it back, and an empty queue leaves no key.
TEST_F(ImpressionStoreTest, AppendsDropsAndUploadsKeepTheStoreWholeAcrossRelaunches) {
  setenv("RV_IMPRESSIONS_BACKLOG_LIMIT", "20", 1);
  setenv("RV_IMPRESSIONS_SERVER_URL", "https://impressions.example", 1);
  Start();
  std::deque<int> expected;
  std::uint64_t highestPage = 0;
  auto check = [&](const std::string& when) {
    EXPECT_EQ(Queued(), std::vector<int>(expected.begin(), expected.end())) << when;
    ExpectStoreHoldsTheQueue(when);
    if (!tracker->impressionList().empty()) {
      highestPage = std::max(highestPage, tracker->impressionList().pages().back().number());
    }
  };
  for (int n = 0; n < 45; ++n) {
    Track(n);
    expected.push_back(n);
    if (expected.size() > 20) expected.pop_front();
    check("after appending " + std::to_string(n));
    if (n == 30) {
      Relaunch();
      check("after a relaunch at the limit");
    }
  }

  rv::HttpResponse ok;
  ok.status = 200;
  ok.body = R"({"status":"ok"})";
  Relaunch();
  while (!expected.empty()) {
    ASSERT_EQ(http->pendingCount(), 1u);
    EXPECT_EQ(nlohmann::json::parse(http->requests().back().body).at("n"), expected.front());
    ASSERT_TRUE(http->AnswerNext(ok));
    expected.pop_front();
    check("after an upload, " + std::to_string(expected.size()) + " left");
    if (expected.size() == 7) {
      world.Tick();
      Relaunch();
      check("after a relaunch while uploading");
    }
  }
  world.Tick();
  world.Relaunch();
  EXPECT_FALSE(world->prefs().HasKey("MP_IMP_LIST"));
  EXPECT_FALSE(world->prefs().HasKey("MP_IMP_LIST.pages"));
  for (std::uint64_t n = 1; n <= highestPage + 1; ++n) {
    EXPECT_FALSE(world->prefs().HasKey(ImpressionStore::PageKey(n))) << n;
  }
}

// Three pages (0-7, 8-15, 16-19); one key damaged before a launch.
TEST_F(ImpressionStoreTest, ADamagedPageLosesOnlyItsOwnRecords) {
  struct Case {
    const char* key;
    const char* text;  // nullptr: the key is deleted
    const char* reason;
    std::vector<int> kept;
  };
  const std::vector<Case> cases{
      {"MP_IMP_LIST.2", "{not json", "parse error", Range({{0, 8}, {16, 20}})},
      {"MP_IMP_LIST.2", R"({"n":8})", "not a JSON array", Range({{0, 8}, {16, 20}})},
      {"MP_IMP_LIST.3", nullptr, "the key is missing", Range({{0, 16}})},
      {"MP_IMP_LIST", R"([{"n":0},)", "parse error", Range({{8, 20}})},
      {"MP_IMP_LIST.pages", "[3,2]", "out of order", Range({{0, 8}})},
      {"MP_IMP_LIST.pages", "pages", "not a pair of page numbers", Range({{0, 8}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + (c.text ? c.text : "(deleted)"));
    world->prefs().DeleteAll();
    Start();
    for (int n = 0; n < 20; ++n) Track(n);
    ASSERT_EQ(tracker->impressionList().pages().size(), 3u);
    world.Tick();
    if (c.text) {
      world->prefs().SetString(c.key, c.text);
    } else {
      world->prefs().DeleteKey(c.key);
    }
    world.console.Clear();
    Relaunch();
    EXPECT_EQ(ErrorLines(std::string("AdImpressionTracker :: DeserializeImpressions :: Can't "
                                     "Deserialize impression list :: ") +
                         c.key + ": "),
              1);
    EXPECT_EQ(ErrorLines(c.reason), 1);
    EXPECT_EQ(ErrorLines("impression list"), 1) << "only the damaged key is reported";
    EXPECT_EQ(Queued(), c.kept);
    ExpectStoreHoldsTheQueue("after the launch");
    Relaunch();
    EXPECT_EQ(Queued(), c.kept) << "the mended store reached the file";
    EXPECT_EQ(ErrorLines("impression list"), 1);
  }
}

}  // namespace
}  // namespace sdk
