/*
 * Checks in which order AssetsDownloadManager starts downloads, how it shares its slots and which
 * files it accepts. The fake asset service records each started download and holds it until the
 * test calls Succeed or Fail, unless it is set to answer synchronously. With a limit of one active
 * download, each answer frees the slot for the next waiting file, which makes the order visible.
 * Results are read from the local path fields of the adverts passed in. HostPageTrustTest adds a
 * real page on disk, since a digest needs actual content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/crosspromo/AssetsDownloadManager.h"
#include "framework/crosspromo/CreativeDigest.h"
#include "tests/framework/crosspromo/CrossPromoTestSupport.h"

namespace Halvora::CrossPromo {
namespace {

using test::FakeAssetsService;
using test::MakeAd;

class AssetsDownloadManagerTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeAssetsService> assets = std::make_shared<FakeAssetsService>();
  // Kept apart from assets, so a test can make the lookup return null and still hold the fake
  // service.
  std::shared_ptr<Assets::IAssetsService> lookedUp = assets;
  // The lookup reads lookedUp whenever it is called, so a change made during a test takes effect
  // on a manager that already exists.
  AssetsDownloadManager downloader{[this] { return lookedUp; }};
};

TEST_F(AssetsDownloadManagerTest, DownloadsRunOneAtATimeInPriorityThenArrivalOrder) {
  downloader.SetMaximumActiveDownloads(1);
  auto a = MakeAd("a"), b = MakeAd("b"), c = MakeAd("c"), d = MakeAd("d"), late = MakeAd("late");
  // The flag picks the field that receives the path: true fills localContentAssetUrl and false
  // localHostAssetUrl. The first request takes the only slot at once, and the other three wait
  // with equal priority.
  downloader.QueueAssetDownload("u1", true, a, 2);
  downloader.QueueAssetDownload("u2", true, b, 2);
  downloader.QueueAssetDownload("u3", true, c, 2);
  downloader.QueueAssetDownload("u4", true, d, 2);
  EXPECT_EQ(assets->StartedUrls(), std::vector<std::string>{"u1"});
  EXPECT_EQ(assets->started[0].version, 1u);
  EXPECT_FALSE(downloader.IsQueued("u1"));  // in progress, not waiting
  EXPECT_TRUE(downloader.IsQueued("u3"));

  downloader.QueueAssetDownload("u3", true, late,
                                2);  // a waiting file asked again moves ahead (priority 1)
  assets->Succeed("u1");
  EXPECT_EQ(a->localContentAssetUrl, FakeAssetsService::PathFor("u1"));
  // One download serves both requests for u3: the advert that asked first and the one that joined
  // later.
  assets->Succeed("u3");
  EXPECT_EQ(c->localContentAssetUrl, FakeAssetsService::PathFor("u3"));
  EXPECT_EQ(late->localContentAssetUrl, FakeAssetsService::PathFor("u3"));
  // A failure frees the slot just as a success does, so u4 starts next.
  assets->Fail("u2");
  EXPECT_TRUE(downloader.HasFailed("u2"));
  assets->Succeed("u4");
  // u3 overtook u2 through its raised priority, while u2 and u4 kept their order of arrival.
  EXPECT_EQ(assets->StartedUrls(), (std::vector<std::string>{"u1", "u3", "u2", "u4"}));
  EXPECT_EQ(downloader.ActiveDownloads(), 0);

  auto again = MakeAd("again");
  downloader.QueueAssetDownload("u1", false, again,
                                2);  // done: written at once as the caller's field
  EXPECT_EQ(again->localHostAssetUrl, FakeAssetsService::PathFor("u1"));
  downloader.QueueAssetDownload("u2", true, again, 2);  // failed: never retried
  // Still four, so neither the finished nor the failed file was requested again.
  EXPECT_EQ(assets->started.size(), 4u);
  EXPECT_TRUE(again->localContentAssetUrl.empty());
}

TEST_F(AssetsDownloadManagerTest, CachedFilesAnsweredInsideTheCallDrainTheQueueWithoutDeadlock) {
  // The service now reports completion before the request call returns, so the manager is entered
  // again from inside its own call. Holding a lock across that request would block here forever.
  assets->synchronous = true;
  downloader.SetMaximumActiveDownloads(1);
  std::vector<std::shared_ptr<AdData>> ads{MakeAd("a"), MakeAd("b"), MakeAd("c")};
  for (int run = 0; run < 2; ++run) {  // the second run finds every file cached
    for (const auto& ad : ads)
      downloader.QueueAssetDownload(ad->remoteContentAssetUrl + std::to_string(run), true, ad, 2);
  }
  for (const auto& ad : ads) EXPECT_FALSE(ad->localContentAssetUrl.empty());
  EXPECT_EQ(downloader.ActiveDownloads(), 0);
  // Three adverts in two runs: the run number is appended to each address, which makes six
  // different files and six starts.
  EXPECT_EQ(assets->started.size(), 6u);
}

TEST_F(AssetsDownloadManagerTest, WithoutAnAssetServiceRequestsWaitAndNoSlotIsLost) {
  lookedUp = nullptr;
  downloader.SetMaximumActiveDownloads(1);
  auto a = MakeAd("a"), b = MakeAd("b");
  downloader.QueueAssetDownload("u1", true, a, 2);
  downloader.QueueAssetDownload("u2", true, b, 2);
  // A request that could not be handed to a service must not occupy the slot, or the single slot
  // would stay taken and both files would wait for good.
  EXPECT_EQ(downloader.ActiveDownloads(), 0);
  EXPECT_TRUE(downloader.IsQueued("u1"));
  EXPECT_TRUE(downloader.IsQueued("u2"));

  lookedUp = assets;
  // One call is enough: u1 takes the slot, and its completion starts u2.
  downloader.ProcessNextQueueElement();
  assets->Succeed("u1");
  assets->Succeed("u2");
  EXPECT_FALSE(a->localContentAssetUrl.empty());
  EXPECT_FALSE(b->localContentAssetUrl.empty());
}

TEST_F(AssetsDownloadManagerTest, StoppedRequestsAreQueuedAgainAndEachAdvertGetsItsFileOnce) {
  downloader.SetMaximumActiveDownloads(1);
  auto a = MakeAd("a"), b = MakeAd("b");
  downloader.QueueAssetDownload("u1", true, a, 2);
  downloader.QueueAssetDownload("u2", true, b, 2);
  // Stopping empties the waiting queue but leaves the active download alone.
  downloader.StopAllDownloads();
  EXPECT_FALSE(downloader.IsQueued("u2"));
  assets->Succeed("u1");  // the one in progress goes on
  EXPECT_FALSE(a->localContentAssetUrl.empty());
  EXPECT_EQ(assets->started.size(), 1u);  // nothing pending any more

  // The dropped file counts as neither done nor failed, so a new request starts it normally.
  downloader.QueueAssetDownload("u2", true, b, 2);  // after a restart the advert asks again
  ASSERT_EQ(assets->StartedUrls(), (std::vector<std::string>{"u1", "u2"}));
  assets->Succeed("u2");
  EXPECT_EQ(b->localContentAssetUrl, FakeAssetsService::PathFor("u2"));
  EXPECT_EQ(assets->Pending(), 0u);
}

class HostPageTrustTest : public AssetsDownloadManagerTest {
 protected:
  HostPageTrustTest() {
    std::filesystem::create_directories(folder);
    std::ofstream(page) << "<html>creative</html>";
  }
  ~HostPageTrustTest() override { std::filesystem::remove_all(folder); }

  // The seed and the test name keep the folders of different tests apart. The test name is
  // available because members are initialised while the test is already current.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("rv-cp-digest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Built from folder, which therefore has to be declared before it.
  std::string page = (folder / "page.html").string();
};

TEST_F(HostPageTrustTest, HostPagesNeedAnAuthenticatedAddressAndAMatchingDigest) {
  struct Case {
    const char* url;
    const char* digest;  // "ok": the page's own SHA-256
    bool accepted;
  };
  // Computed from the same text that the constructor writes to the page.
  const std::string good = CreativeDigest::Sha256("<html>creative</html>");
  // Over https a page is accepted without a digest, but a digest that is given has to match. Plain
  // http is accepted for the loopback address only, and a file address is refused.
  const Case cases[] = {
      {"https://cdn.example/a.html", "", true},    {"https://cdn.example/b.html", "ok", true},
      {"https://cdn.example/c.html", "00", false}, {"http://127.0.0.1:9/d.html", "", true},
      {"http://cdn.example/e.html", "", false},    {"file:///etc/f.html", "", false},
  };
  for (const Case& c : cases) {
    auto ad = MakeAd("x");
    ad->hostAssetSha256 = std::string(c.digest) == "ok" ? good : c.digest;
    downloader.QueueAssetDownload(c.url, false, ad, 2);
    // A refused address may never reach the service, and only a download that has started can be
    // answered.
    const bool started = !assets->started.empty() && assets->started.back().url == c.url;
    if (started) assets->Succeed(c.url, page);
    EXPECT_EQ(ad->localHostAssetUrl == page, c.accepted) << c.url;
    // A refused page is marked as failed, so it is not left waiting.
    EXPECT_EQ(downloader.HasFailed(c.url), !c.accepted) << c.url;
  }
  EXPECT_EQ(assets->deleted,
            std::vector<std::string>{"https://cdn.example/c.html"});  // the bad copy is not kept
  // Refused requests hand back their slot as well.
  EXPECT_EQ(downloader.ActiveDownloads(), 0);
}

}  // namespace
}  // namespace Halvora::CrossPromo
