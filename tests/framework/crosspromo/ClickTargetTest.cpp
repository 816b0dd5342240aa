/*
 * Checks how the two click targets turn an advert's click address into an address to open. The
 * redirecting target asks a real HTTP server on the loopback interface, and its handlers answer
 * with the status and Location the test has set. The reply comes back through the main-thread
 * queue, which Await drains until the click's task completes. RecordingUrlOpener replaces the
 * process-wide opener and keeps the addresses, so a test compares what was opened with what the
 * click reported. The default target sends no request and answers at once.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/crosspromo/DefaultClickTarget.h"
#include "framework/crosspromo/RedirectAndOpenStoreClickTarget.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/UrlOpener.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/support/TestWorld.h"

namespace Halvora::CrossPromo {
namespace {

using Utility::ThreadUtility;

class RecordingUrlOpener final : public rv::IUrlOpener {
 public:
  bool OpenUrl(const std::string& address) override {
    opened.push_back(address);
    // Stays false after a single call from another thread, so one check at the end covers every
    // address opened.
    onMainThread = onMainThread && ThreadUtility::IsMainThread();
    return true;
  }
  std::vector<std::string> opened;
  bool onMainThread = true;
};

// Waits for a click's answer the way the game does: by draining the main-thread queue.
bool Await(const Utility::Task<bool>& task) {
  // The limit keeps a lost answer from hanging the run; the expectation below then reports it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
    ThreadUtility::InvokeAwaitingCallbacks();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(task.IsCompleted()) << "the click never completed";
  // Result is read only from a completed task; a timeout counts as a click that was not handled.
  return task.IsCompleted() && task.Result();
}

DisplayedAdInfo ClickOn(std::string url) {
  DisplayedAdInfo info;
  info.placementIdentifier = "default";
  info.clickTrackingUrl = std::move(url);
  return info;
}

class ClickTargetTest : public ::testing::Test {
 protected:
  ClickTargetTest() {
    ThreadUtility::SetMainThreadId();
    // Installed before any click and undone in the destructor, because the opener is shared by the
    // whole process.
    previousOpener_ = rv::InstallUrlOpener(&opener);
    server.Get("/click", [this](const httplib::Request&, httplib::Response& response) {
      ++clickHits;
      response.status = status;
      // An empty location leaves the header out altogether, which is how the table expresses a
      // redirect without a target.
      if (!location.empty()) response.set_header("Location", location);
      response.set_content("moved", "text/plain");
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      // The delay gives a test time to drop the target before the reply arrives.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      response.status = 302;
      response.set_header("Location", location);
    });
    // Counts visits to the address that a relative redirect names; a hit would mean the HTTP
    // client followed the redirect by itself.
    server.Get("/elsewhere",
               [this](const httplib::Request&, httplib::Response&) { ++locationHits; });
    target->Initialize();
  }
  ~ClickTargetTest() override { rv::InstallUrlOpener(previousOpener_); }

  bool Click(const std::string& url) {
    return Await(target->ExecuteClick(AdUnit::Interstitial, ClickOn(url)));
  }

  RecordingUrlOpener opener;
  httplib::Server server;
  // Bound to the server above it and destroyed before it, as members go in reverse order of
  // declaration.
  rv::test::LoopbackServer loopback{server};
  // The world whose main-thread queue receives the answers.
  rv::test::TestWorld world;
  // The handlers run on the server's threads, hence the atomic counters.
  std::atomic<int> clickHits{0};
  std::atomic<int> locationHits{0};
  int status = 302;
  std::string location;
  std::shared_ptr<RedirectAndOpenStoreClickTarget> target =
      std::make_shared<RedirectAndOpenStoreClickTarget>();

 private:
  rv::IUrlOpener* previousOpener_ = nullptr;
};

struct RedirectCase {
  const char* name;
  int status;
  std::string location;  // "{server}" stands for the loopback server's address
  std::string opened;    // empty: nothing is opened; "{click}" stands for the click address
  // What the click's task reports: false goes together with nothing being opened.
  bool handled;
};

TEST_F(ClickTargetTest, OpensWhereTheAnswerLeadsAndTheStoreAppForStorePages) {
  const std::vector<RedirectCase> cases = {
      {"store page", 302,
       "https://play.google.com/store/apps/details?id=com.x&referrer=a%3Db%26c%3D%20d",
       "market://details?id=com.x&referrer=a%3Db%26c%3D%20d", true},
      {"store subdomain, fragment dropped", 302, "https://Store.PLAY.google.com/x?id=com.y#top",
       "market://details?id=com.y", true},
      {"store page without a query", 302, "https://play.google.com/store", "market://details",
       true},
      {"another host", 302, "https://other.test/p?q=1", "https://other.test/p?q=1", true},
      {"look-alike suffix", 302, "https://play.google.com.evil.test/?id=x",
       "https://play.google.com.evil.test/?id=x", true},
      {"look-alike prefix", 302, "https://evilplay.google.com/?id=x",
       "https://evilplay.google.com/?id=x", true},
      {"store host as user name", 302, "https://play.google.com@evil.test/?id=x",
       "https://play.google.com@evil.test/?id=x", true},
      {"store app link", 302, "market://details?id=com.x", "market://details?id=com.x", true},
      {"javascript", 302, "javascript:alert(1)", "", false},
      {"file", 302, "file:///etc/hostname", "", false},
      {"intent", 302, "intent://x#Intent;scheme=http;end", "", false},
      {"relative location", 302, "/elsewhere", "", false},
      {"no location", 302, "", "", false},
      {"other redirect", 301, "https://play.google.com/store/apps/details?id=com.x", "{click}",
       true},
      {"temporary redirect", 307, "https://other.test/", "{click}", true},
      {"plain answer", 200, "", "{click}", true},
  };
  for (const RedirectCase& row : cases) {
    SCOPED_TRACE(row.name);
    status = row.status;
    location = row.location;
    // Each row is compared with the complete list, so the addresses of the previous row have to
    // go.
    opener.opened.clear();
    const std::string clickUrl = loopback.Url("/click?c=1");
    EXPECT_EQ(Click(clickUrl), row.handled);
    std::vector<std::string> expected;
    // The click address contains the server's port, which is known only at run time, so the table
    // uses a marker for it.
    if (!row.opened.empty()) expected.push_back(row.opened == "{click}" ? clickUrl : row.opened);
    EXPECT_EQ(opener.opened, expected);
  }
  EXPECT_EQ(locationHits.load(), 0) << "redirects must not be followed";
  EXPECT_TRUE(opener.onMainThread);
}

TEST_F(ClickTargetTest, AFailedRequestOpensTheClickAddress) {
  httplib::Server closed;
  std::string closedUrl;
  {
    // The server lives only inside this block. Afterwards the address is well formed but nothing
    // listens there, so the request fails and the click falls back to opening its own address.
    rv::test::LoopbackServer gone(closed);
    closedUrl = gone.Url("/click");
  }
  EXPECT_TRUE(Click(closedUrl));
  EXPECT_EQ(opener.opened, std::vector<std::string>{closedUrl});
}

TEST_F(ClickTargetTest, AddressesThatAreNotHttpAreNeitherRequestedNorOpened) {
  // The market address is refused here although the default target opens it: this target needs an
  // address it can request over HTTP. The last two lack a scheme.
  for (const std::string& url :
       {std::string(), std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/x"),
        std::string("javascript:alert(1)"), std::string("market://details?id=x"),
        std::string("/click"), std::string("127.0.0.1/click")}) {
    SCOPED_TRACE(url);
    // A request's answer always comes later, so a click that completes at once sent nothing.
    const Utility::Task<bool> task = target->ExecuteClick(AdUnit::Banner, ClickOn(url));
    // ASSERT rather than EXPECT, so that Result is not read from an unfinished task.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
  }
  EXPECT_EQ(clickHits.load(), 0);
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(ClickTargetTest, AClickInFlightCompletesAfterItsTargetIsGone) {
  location = "https://play.google.com/store/apps/details?id=com.late";
  const Utility::Task<bool> task =
      target->ExecuteClick(AdUnit::Rewarded, ClickOn(loopback.Url("/slow")));
  // The request is still waiting on the slow handler when its target is shut down and released.
  // The pending work must therefore not depend on the target, and the store address must still be
  // opened.
  target->Deinitialize();
  target.reset();
  EXPECT_TRUE(Await(task));
  EXPECT_EQ(opener.opened, std::vector<std::string>{"market://details?id=com.late"});
}

TEST_F(ClickTargetTest, DefaultTargetOpensTheClickAddressAsItIs) {
  DefaultClickTarget fallback;
  // Ranks far below the redirecting target's 80.
  EXPECT_EQ(fallback.Priority(), -1000);
  EXPECT_EQ(target->Priority(), 80);
  const struct {
    std::string url;
    bool handled;
  } cases[] = {{"", false},
               {"javascript:alert(1)", false},
               {"file:///etc/hostname", false},
               {"https://play.google.com/store/apps/details?id=com.x", true},
               {"market://details?id=com.x", true}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.url);
    opener.opened.clear();
    const Utility::Task<bool> task = fallback.ExecuteClick(AdUnit::Interstitial, ClickOn(row.url));
    // No request is made, so the task is complete on return and Await is not needed.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), row.handled);
    EXPECT_EQ(opener.opened.size(), row.handled ? 1U : 0U);
    if (row.handled) {
      EXPECT_EQ(opener.opened.front(), row.url);
    }
  }
}

}  // namespace
}  // namespace Halvora::CrossPromo
