/*
 * Checks how an AdQueue picks the next advert and how it fetches files ahead of need. Lookup
 * returns an advert whose files are ready and remembers the ones it passed over, Advance moves the
 * rotation on and starts more fetching, and the fake host supplies the downloads and the list of
 * installed games. Tests finish or fail downloads by URL, so the order in which they start can be
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "framework/crosspromo/AdQueue.h"
#include "tests/framework/crosspromo/CrossPromoTestSupport.h"

namespace Halvora::CrossPromo {
namespace {

using test::MakeAd;
using test::MarkDownloaded;

class AdQueueTest : public ::testing::Test {
 protected:
  // A queue of the named adverts; those in `local` already have their files.
  void Build(const std::vector<std::string>& names, const std::set<std::string>& local) {
    for (const std::string& name : names) {
      auto ad = MakeAd(name);
      if (local.contains(name)) MarkDownloaded(*ad);
      queue.Add(ad);
    }
  }
  // Gives "none" for a null result so that comparisons stay readable. The lookup can itself change
  // the queue's index and its list of waiting adverts.
  std::string Next() {
    auto ad = queue.GetNextReadyQueueElement(true, true);
    return ad ? ad->name : "none";
  }

  test::FakeQueueHost host;
  AdQueue queue{"default", host};
};

TEST_F(AdQueueTest, RotationMovesOnlyOnAdvanceAndWraps) {
  Build({"A", "B", "C"}, {"A", "B", "C"});
  EXPECT_EQ(Next(), "A");
  EXPECT_EQ(Next(), "A");
  queue.Advance();
  EXPECT_EQ(Next(), "B");
  queue.Advance();
  queue.Advance();
  // Three advances leave the index at 3, one past the last advert. The next lookup wraps it to 0.
  EXPECT_EQ(queue.currentAdIndex(), 3);
  EXPECT_EQ(Next(), "A");
  EXPECT_EQ(queue.currentAdIndex(), 0);
}

TEST_F(AdQueueTest, WaitingAdvertsAreRecordedAndOfferedFirstOnceReady) {
  Build({"A", "B", "C"}, {"C"});
  EXPECT_EQ(Next(), "C");
  // A and B were passed over to reach C, so their positions 0 and 1 are kept. Once B is ready it
  // comes before the rotation, and its entry is removed.
  EXPECT_EQ(queue.notReadyElements(), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(queue.currentAdIndex(), 2);
  MarkDownloaded(*queue.At(1));
  EXPECT_EQ(Next(), "B");
  EXPECT_EQ(queue.notReadyElements(), std::vector<std::int32_t>{0});
}

TEST_F(AdQueueTest, NothingReadyChangesNothingAndMissingOrRefusedAdvertsAreNeverChosen) {
  Build({"A", "B"}, {});
  EXPECT_EQ(Next(), "none");
  // A search that finds nothing must not record A and B as waiting.
  EXPECT_TRUE(queue.notReadyElements().empty());
  EXPECT_FALSE(queue.isAnyAdReady());

  AdQueue other{"end", host};
  // The false makes an advert without a video, so even after its files are marked as downloaded it
  // fails a lookup that requires content. The other advert is refused because the host lists its
  // game as installed.
  auto noVideo = MakeAd("noVideo", false);
  auto installed = MakeAd("installed");
  MarkDownloaded(*noVideo);
  MarkDownloaded(*installed);
  host.installed.insert(installed->internalIdentifier);
  other.Add(noVideo);
  other.Add(installed);
  EXPECT_EQ(other.GetNextReadyQueueElement(false, true), nullptr);
  EXPECT_EQ(other.GetNextReadyQueueElement(false, false),
            noVideo);  // no content required: it counts as ready
}

TEST_F(AdQueueTest, FetchAheadQueuesContentThenHostOfOneAdvertPerWalk) {
  Build({"A", "B"}, {});
  auto installed = MakeAd("I");
  host.installed.insert(installed->internalIdentifier);
  AdQueue refused{"r", host};
  refused.Add(installed);
  refused.StartDownloadingAssets(3);
  EXPECT_TRUE(host.assets->started.empty());  // a refused game's files are never fetched

  queue.StartDownloadingAssets(
      2);  // the second walk finds A's files in progress and fetches nothing new
  EXPECT_EQ(host.assets->StartedUrls(),
            (std::vector<std::string>{"https://cdn.example/A.mp4", "https://cdn.example/A.html"}));
  host.assets->Succeed("https://cdn.example/A.mp4");
  host.assets->Succeed("https://cdn.example/A.html");
  EXPECT_EQ(Next(), "A");
  // Advance itself triggers the fetching, so B's files start without another call.
  queue.Advance();
  EXPECT_EQ(host.assets->StartedUrls().back(), "https://cdn.example/B.html");

  AdQueue empty{"empty", host};
  empty.StartDownloadingAssets(5);  // only logs
}

TEST_F(AdQueueTest, AFailedFileAtTheHeadDoesNotStopLaterFetching) {
  Build({"A", "B", "C"}, {});
  queue.StartDownloadingAssets(1);
  host.assets->Fail("https://cdn.example/A.mp4");
  host.assets->Fail("https://cdn.example/A.html");
  queue.Advance();  // an impression: the walk goes past A
  // A's two failed files plus B's two make four, so B's video is at position 2 and C's at position
  // 4.
  EXPECT_EQ(host.assets->StartedUrls().size(), 4u);
  EXPECT_EQ(host.assets->StartedUrls()[2], "https://cdn.example/B.mp4");
  host.assets->Succeed("https://cdn.example/B.mp4");
  host.assets->Succeed("https://cdn.example/B.html");
  queue.Advance();
  EXPECT_EQ(host.assets->StartedUrls()[4], "https://cdn.example/C.mp4");
}

TEST_F(AdQueueTest, CachedFilesPrefetchedUnderTheQueueLockFillEveryAdvertOnTheSecondRun) {
  // Downloads now finish inside the call that starts them, while the queue is still walking its
  // adverts. With one download allowed at a time, each must give its slot back at once for all
  // four files to arrive in a single call.
  host.assets->synchronous = true;
  host.downloader.SetMaximumActiveDownloads(1);
  Build({"A", "B"}, {});
  queue.StartDownloadingAssets(2);
  EXPECT_TRUE(queue.At(0)->ContentAssetReady() && queue.At(0)->HostAssetReady());
  EXPECT_TRUE(queue.At(1)->ContentAssetReady() && queue.At(1)->HostAssetReady());
  EXPECT_EQ(host.downloader.ActiveDownloads(), 0);
  EXPECT_EQ(Next(), "A");
}

}  // namespace
}  // namespace Halvora::CrossPromo
