/*
 * Runs the service end to end on the sample catalogue: a loopback server hands out the files, the
 * file catalogue source reads the entries and the real asset service downloads and caches the
 * creatives. Results arrive through a main-thread queue that runs only when a test pumps it, so
 * tests start the service and then pump until a condition holds. The fixture keeps the asset
 * service across restarts of the cross-promotion service, which lets a test compare a first run
 * with a cached one. The last test calls the catalogue reader directly.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "framework/assets/AssetsService.h"
#include "framework/assets/TemplateBundleLoader.h"
#include "framework/core/Configuration.h"
#include "framework/crosspromo/AdIdentifier.h"
#include "framework/crosspromo/AdUnitControllerBase.h"
#include "framework/crosspromo/CatalogueReader.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/FileWaterfallsSource.h"
#include "platform/android/DesktopPackageManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/net/CurlHttpClient.h"
#include "tests/framework/assets/AssetsTestSupport.h"
#include "tests/platform/net/LoopbackServer.h"

namespace Halvora::CrossPromo {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(RV_CONTENT_DIR) / "crosspromo";

// An advert that carries the files it was built with.
class FileAd final : public Rewarded {
 public:
  // Takes the data by value, so the local file paths can be read whatever the queue does with its
  // own advert later.
  explicit FileAd(AdData data) : ad(std::move(data)) {}
  void Show() override {}
  void Click() override {}
  void Hide() override {}
  void Destroy() override {}
  void Impress() override {}
  AdData ad;
};

class FileController final : public AdUnitControllerBase {
 public:
  using AdUnitControllerBase::AdUnitControllerBase;
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override {
    const std::shared_ptr<AdData> ad = NextReadyAd(placement);
    return ad ? std::make_shared<FileAd>(*ad) : nullptr;
  }
};

// The sample catalogue and creatives served by a loopback server, downloaded by the real asset
// service through the file catalogue source.
class FileCatalogueTest : public ::testing::Test {
 protected:
  FileCatalogueTest() {
    // Runs on the server's threads and not on the test's, which is why the counter and the tamper
    // switch are atomic.
    server.Get("/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
      const std::string path = request.matches[1];
      // Counted before the file is looked up, so requests answered with 404 are included.
      ++hits;
      const fs::path file = kContent / path;
      // Keeps requests inside the content directory and answers 404 for whatever is not a regular
      // file there.
      if (path.find("..") != std::string::npos || !fs::is_regular_file(file)) {
        response.status = 404;
        return;
      }
      std::string body = Assets::test::ReadFile(file);
      // Changes only the response. The file on disk stays intact, so the served bytes no longer
      // agree with what the catalogue states.
      if (path == "creatives/banner.html" && tamperBanner) body += "<script>tampered()</script>";
      const std::string type = file.extension() == ".png"    ? "image/png"
                               : file.extension() == ".html" ? "text/html"
                                                             : "application/json";
      response.set_content(body, type);
    });
    // Set statically because the service creates the source itself by its type name. It has to be
    // in place before Start, and the destructor clears it.
    FileWaterfallsSource::SetHttpClient(http);
    Assets::AssetsServiceEnvironment environment;
    // Answers are posted to the queue, so they are handled on the test's thread while it pumps.
    environment.post = queue->poster();
    environment.http = http;
    environment.bundles =
        std::make_shared<Assets::TemplateBundleLoader>(roots.Packaged(), registry);
    environment.configNode = std::make_shared<Assets::AssetsConfigNode>();
    assets = std::make_shared<Assets::AssetsService>(environment);
    assets->Initialize();
  }
  ~FileCatalogueTest() override {
    // The service goes first because it uses the asset service. The short pump then lets answers
    // already posted run while the members they may use still exist.
    if (service) service->Deinitialize();
    assets->Deinitialize();
    Assets::test::PumpFor(*queue, std::chrono::milliseconds(20));
    FileWaterfallsSource::SetHttpClient(nullptr);
    Configuration::Install(previous);
  }

  // The location can be an address or a file path. For a catalogue read from disk, the second
  // argument tells where its relative creatives are to be fetched.
  void Start(const std::string& location, const std::string& creativesBaseUrl = "") {
    Configuration::Install(std::make_shared<Configuration>(nlohmann::json{
        {"CrossPromo",
         {{"waterfallsSource", FileWaterfallsSource::kTypeName},
          {"maximumConcurrentDownloads", 2},
          {"catalogue", {{"location", location}, {"creativesBaseUrl", creativesBaseUrl}}}}}}));
    CrossPromoServiceEnvironment environment;
    environment.createController = [](AdUnit adUnit, CrossPromoService& owner) {
      return std::make_unique<FileController>(owner, adUnit);
    };
    environment.assetsService = [this] { return assets; };
    environment.packageManager = &packages;
    service = std::make_unique<CrossPromoService>(std::move(environment));
    service->Initialize();
  }

  // Pumps the queue and asks again until an advert is ready. Asking repeatedly does not consume
  // adverts. If the wait ends without one the result is null, so callers have to check it.
  std::shared_ptr<FileAd> WaitForAd(AdUnit adUnit) {
    std::shared_ptr<FileAd> ad;
    Assets::test::PumpUntil(*queue, [&] {
      ad = std::dynamic_pointer_cast<FileAd>(service->GetAd(adUnit));
      return ad != nullptr;
    });
    return ad;
  }

  rv::CapturingConsole console;
  std::shared_ptr<Configuration> previous = Configuration::Current();
  Assets::test::TemporaryRoots roots;
  std::atomic<int> hits{0};
  std::atomic<bool> tamperBanner{false};
  httplib::Server server;
  // Refers to the server above, so it must be declared after it and is destroyed before it.
  rv::test::LoopbackServer loopback{server};
  // The test drains the world's main-thread queue by hand; it never ticks.
  rv::World world;
  // Points into the world, which therefore has to be declared first.
  rv::MainThreadDispatcher* queue = &world.dispatcher();
  std::shared_ptr<Assets::test::AnswerCountingHttpClient> http =
      std::make_shared<Assets::test::AnswerCountingHttpClient>(
          std::make_shared<rv::CurlHttpClient>(queue->poster()));
  rv::TypeRegistry registry;
  rv::DesktopPackageManager packages;
  std::shared_ptr<Assets::AssetsService> assets;
  std::unique_ptr<CrossPromoService> service;
};

TEST_F(FileCatalogueTest, EveryFormatGetsItsAdvertFromAnHttpCatalogue) {
  Start(loopback.Url("/catalogue.json"));
  for (AdUnit adUnit :
       {AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded, AdUnit::EmbeddedSquare}) {
    const auto ad = WaitForAd(adUnit);
    ASSERT_NE(ad, nullptr) << static_cast<int>(adUnit);
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(Assets::test::ReadFile(ad->ad.localContentAssetUrl).substr(1, 3), "PNG");
    // The placeholder must still be there: the page is stored as served, without the asset's path
    // filled in.
    EXPECT_NE(Assets::test::ReadFile(ad->ad.localHostAssetUrl).find("$asset_path_0$"),
              std::string::npos);
  }
  EXPECT_FALSE(service->GetAssetsDownloadManager().ActiveDownloads() > 0);
}

TEST_F(FileCatalogueTest, AFileCatalogueWithATamperedHostPageLeavesOnlyThatAdvertOut) {
  // Switched on before Start, since the page may be requested as soon as the catalogue has been
  // read.
  tamperBanner = true;
  Start((kContent / "catalogue.json").string(), loopback.Url("/"));
  // An untouched format still gets its advert, so the bad page does not stop the whole catalogue.
  ASSERT_NE(WaitForAd(AdUnit::Interstitial), nullptr);
  Assets::test::PumpUntil(*queue, [&] {
    return service->GetAssetsDownloadManager().HasFailed(loopback.Url("/creatives/banner.html"));
  });
  EXPECT_TRUE(
      service->GetAssetsDownloadManager().HasFailed(loopback.Url("/creatives/banner.html")));
  EXPECT_EQ(service->GetAd(AdUnit::Banner), nullptr);
  EXPECT_EQ(console.Count(rv::LogChannel::Error, "does not match the catalogue"), 1);
}

TEST_F(FileCatalogueTest, TheSecondRunIsServedFromTheCacheInsideTheCall) {
  Start(loopback.Url("/catalogue.json"));
  // Every format's creatives are in the cache, and no download still reaches the server.
  for (AdUnit adUnit :
       {AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded, AdUnit::EmbeddedSquare}) {
    ASSERT_NE(WaitForAd(adUnit), nullptr) << static_cast<int>(adUnit);
  }
  Assets::test::PumpUntil(
      *queue, [&] { return service->GetAssetsDownloadManager().ActiveDownloads() == 0; });
  // Only the cross-promotion service is replaced. The asset service stays, and with it the cache
  // the second run is meant to use.
  service->Deinitialize();
  service.reset();
  const int before = hits.load();
  Start(loopback.Url("/catalogue.json"));
  Assets::test::PumpUntil(
      *queue, [&] { return service->GetAdUnitController(AdUnit::Rewarded)->IsAvailable(); });
  // The catalogue comes over the network again; the creatives come from the cache at once.
  EXPECT_NE(service->GetAd(AdUnit::Rewarded), nullptr);
  // The one request is for the catalogue; a creative fetched again would raise the difference to 2
  // or more.
  EXPECT_EQ(hits.load() - before, 1);
}

TEST_F(FileCatalogueTest, UnreadableCataloguesDeliverNothing) {
  Start(loopback.Url("/missing.json"));
  const auto reported = [&] {
    return console.Count(rv::LogChannel::Error, "Could not download the catalogue") > 0;
  };
  ASSERT_TRUE(Assets::test::PumpUntil(*queue, reported));
  // Waits for outstanding work before counting again, so that a late second report would be
  // noticed.
  ASSERT_TRUE(Assets::test::PumpUntilSettled(*queue, *http));  // and reported once
  EXPECT_EQ(console.Count(rv::LogChannel::Error, "Could not download the catalogue"), 1);
  EXPECT_EQ(service->GetAd(AdUnit::Banner), nullptr);
  service->Deinitialize();
  Start((kContent / "nothing-here.json").string());
  // Checked without pumping: an unreadable local file is reported inside Start, unlike the failed
  // download above.
  EXPECT_EQ(console.Count(rv::LogChannel::Error, "Could not read the catalogue file"), 1);
}

// A creative the server does not have: one warning naming the address and the server's answer.
TEST_F(FileCatalogueTest, AFailedCreativeDownloadSaysWhy) {
  // The catalogue itself is valid, but both creatives it names are absent from the content
  // directory, so the server answers 404 for them.
  const fs::path catalogue = roots.Persistent("gone.json");
  Assets::test::WriteFile(catalogue, R"({"waterfalls": {"Rewarded": [{"internalId": "gone",
      "targetPlacement": "default", "hostAssetUrl": "creatives/gone.html",
      "contentAssetsUrl": {"video": "creatives/gone.png"}}]}})");
  Start(catalogue.string(), loopback.Url("/"));
  const std::string page = loopback.Url("/creatives/gone.html");
  ASSERT_TRUE(Assets::test::PumpUntil(
      *queue, [&] { return service->GetAssetsDownloadManager().HasFailed(page); }));
  // 404 is the server's answer and 400 is the status reported for the download; the message has to
  // carry both.
  EXPECT_EQ(console.Count(rv::LogChannel::Warning,
                          "[CP] Could not download asset " + page +
                              ": The server answered with HTTP status 404. (status 400)"),
            1);
}

TEST(CatalogueReaderTest, EntriesAreReadAndBadOnesLeftOut) {
  // Mixes one good entry with malformed ones. Banner contributes two of the three skipped entries,
  // the object with a numeric id and the plain text; the third comes from the Unknown and Rewarded
  // parts.
  const auto result = CatalogueReader::Read(R"({"waterfalls": {
      "Banner": [{"internalId": "a", "hostAssetUrl": "p/a.html", "contentAssetsUrl": {"video": "https://x/a.png"}},
                 {"internalId": 5}, "text"],
      "Unknown": [{}], "Rewarded": {}}})",
                                            "http://127.0.0.1:8/dir/catalogue.json");
  ASSERT_EQ(result.waterfalls.at(AdUnit::Banner).size(), 1u);
  const WaterfallEntry& entry = result.waterfalls.at(AdUnit::Banner)[0];
  // A relative address replaces the catalogue's file name: dir/catalogue.json and p/a.html give
  // dir/p/a.html. An address that is already absolute stays as it is.
  EXPECT_EQ(entry.hostAssetUrl, "http://127.0.0.1:8/dir/p/a.html");
  EXPECT_EQ(entry.contentAssetsUrl.at("video"), "https://x/a.png");
  EXPECT_EQ(result.skippedEntries, 3);
  // Damage to the document as a whole raises an error, whereas a single bad entry is only counted:
  // no text, a list at the top, waterfalls of the wrong type, and a cut-off object.
  for (const char* bad : {"", "[]", "{\"waterfalls\": 1}", "{"})
    EXPECT_THROW(CatalogueReader::Read(bad), CatalogueError) << bad;
  // A base without any path gets the separating slash added.
  EXPECT_EQ(CatalogueReader::Resolve("http://h:1", "c/a.png"), "http://h:1/c/a.png");
}

}  // namespace
}  // namespace Halvora::CrossPromo
