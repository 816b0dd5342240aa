/*
 * Drives an AssetsService against a loopback HTTP server, temporary storage roots and a
 * main-thread queue drained by hand, and checks what it loads, caches, refuses and removes. Files
 * that start-up should see must be in place before Start or Restart, because start-up cleans the
 * cache. Network answers arrive while a test pumps the queue, so a result seen without pumping was
 * produced inside the call. The request handler runs on server threads and shares the
 * mutex-guarded hit counts and the atomic released flag with the tests. Hit counts tell a cached
 * answer from a downloaded one, and the captured console shows which source was used.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>

#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/AssetsService.h"
#include "framework/assets/AssetsUtility.h"
#include "framework/assets/Cache.h"
#include "framework/assets/TemplateBundleLoader.h"
#include "framework/core/Configuration.h"
#include "platform/engine/Console.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/World.h"
#include "platform/net/CurlHttpClient.h"
#include "tests/framework/assets/AssetsTestSupport.h"
#include "tests/platform/net/LoopbackServer.h"

namespace Halvora::Assets {
namespace {

namespace Code = AssetsRequestStatusCode;
namespace fs = std::filesystem;
using test::FilesUnder;
using test::WriteFile;

// A bundle loader whose loads throw, standing for any failure inside a load.
class ThrowingBundleLoader final : public IBundleLoader {
 public:
  // Throws before any operation object exists, so the service has to turn an exception, not a
  // failed operation, into a finished request.
  std::shared_ptr<BundleLoadOperation> LoadFromFileAsync(const fs::path&) override {
    throw std::runtime_error("the bundle loader broke");
  }
  // Reports nothing as loaded, so a caller cannot skip the throwing load by finding the bundle
  // here.
  AssetBundleRef FindLoaded(std::string_view) const override { return nullptr; }
};

// Builds a variant from the three fields these tests vary; the rest keep their defaults, including
// the packaged version and path that the source-order test sets itself.
AssetsResourceVariant Variant(std::string identifier, std::string serverPath,
                              std::uint32_t requiredVersion = 1) {
  AssetsResourceVariant variant;
  variant.identifier = std::move(identifier);
  variant.serverRelativePath = std::move(serverPath);
  variant.requiredVersion = requiredVersion;
  return variant;
}

// Member order matters here: what the server's handler uses is declared before the server, and the
// queue before the http client that posts to it, so each outlives its user at teardown.
class AssetsServiceTest : public ::testing::Test {
 protected:
  AssetsServiceTest() {
    png = test::PngImage(4, 4);
    // One handler serves every path, and words in the path choose the behaviour: a leading "gated"
    // holds the answer, "text" sends undecodable bytes, "missing" sends a 404, and anything else
    // gets the image.
    server.Get("/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
      const std::string path = request.matches[1];
      {
        std::lock_guard lock(hitsMutex);
        // Counted before the gate below, so a test can see that a transfer has reached the server
        // while its answer is still held back.
        ++hits[path];
      }
      if (path.rfind("gated", 0) == 0) {
        // Polls the flag for at most 500 times 5 ms, about 2.5 seconds, so a test that never
        // releases the gate cannot block the server for good.
        for (int i = 0; i < 500 && !released; ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      // The type still claims a PNG, so the download itself succeeds and the failure appears
      // later, when the bytes are decoded.
      if (path.find("text") != std::string::npos)
        return response.set_content("not an image", "image/png");
      if (path.find("missing") != std::string::npos) {
        response.status = 404;
        return response.set_content("no", "text/plain");
      }
      response.set_content(png, "image/png");
    });
    node->serverConfig.url = loopback.Url("/");
    AssetsResource hero;
    hero.identifier = "hero";
    // An empty identifier marks the default variant of a resource that needs no variant name to be
    // loaded.
    hero.defaultVariant = Variant("", "bundles/hero.png");
    AssetsResource skins;
    skins.identifier = "skins";
    // No default variant is set, so loading "skins" needs either a variant name or a matching
    // default variant in the service. The order, hd before sd, decides which one wins.
    skins.variants = {Variant("hd", "skins/hd.png"), Variant("sd", "skins/sd.png")};
    AssetsResource gated;
    gated.identifier = "gated";
    gated.defaultVariant = Variant("", "gated.png");
    AssetsResource broken;
    broken.identifier = "broken";
    broken.defaultVariant = Variant("", "text.png");
    // Tests reach into this list by position: index 0 is hero and index 1 is skins, whose variant
    // 0 is hd. Reordering it would redirect their edits.
    node->resources = {hero, skins, gated, broken};
  }
  ~AssetsServiceTest() override {
    // Opens the gate first, so a handler still holding an answer can return before the loopback
    // server is torn down.
    released = true;
    if (service && service->IsInitialized()) service->Deinitialize();
    // Callbacks posted by the shutdown run now, while the fixture members they may use still
    // exist.
    test::PumpFor(*queue, std::chrono::milliseconds(20));
  }

  // Creates and initialises a new service on the fixture's node, queue and client. A service that
  // is already running has to be deinitialised first, because the destructor handles only the one
  // stored last.
  void Start(std::shared_ptr<IBundleLoader> bundles = nullptr) {
    AssetsServiceEnvironment environment;
    environment.post = queue->poster();
    environment.http = http;
    environment.bundles =
        bundles ? bundles : std::make_shared<TemplateBundleLoader>(roots.Packaged(), registry);
    // Reads the member at each call, so the service sees the fixture's frozen time instead of the
    // moving system clock, and file ages computed from now stay exact.
    environment.clock = [this] { return now; };
    // The node is shared, not copied, so a test can change versions, paths or the server address
    // after Start and the next call sees the change.
    environment.configNode = node;
    service = std::make_shared<AssetsService>(environment);
    service->Initialize();
  }

  // Simulates an application restart on the same disk contents: the pump between the two calls
  // lets callbacks of the old run finish before start-up cleaning begins again.
  void Restart() {
    service->Deinitialize();
    test::PumpFor(*queue, std::chrono::milliseconds(20));
    service->Initialize();
  }

  int Hits(const std::string& path) {
    std::lock_guard lock(hitsMutex);
    // A path that was never requested gets a zero entry from the map, so asking about it is valid
    // and returns 0.
    return hits[path];
  }

  // Starts a load and pumps until it is done. The request is returned even when the wait times
  // out, so the caller's own checks still run and report its state.
  std::shared_ptr<ITextureRequest> LoadAndWait(std::string_view resource) {
    auto request = service->LoadTexture(resource);
    EXPECT_TRUE(test::PumpUntil(*queue, [&] { return request->IsDone(); }));
    return request;
  }

  rv::CapturingConsole console;
  test::TemporaryRoots roots;
  std::string png;
  std::mutex hitsMutex;
  std::map<std::string, int> hits;
  // Written by the test thread and polled by server threads, hence atomic; once true it stays
  // true, so later gated requests pass straight through.
  std::atomic<bool> released{false};
  httplib::Server server;
  rv::test::LoopbackServer loopback{server};
  // The test drains the world's main-thread queue by hand; it never ticks.
  rv::World world;
  rv::MainThreadDispatcher* queue = &world.dispatcher();
  // The wrapper counts answers still owed, which lets a test wait until nothing more can arrive
  // instead of sleeping for a guessed time.
  std::shared_ptr<test::AnswerCountingHttpClient> http =
      std::make_shared<test::AnswerCountingHttpClient>(
          std::make_shared<rv::CurlHttpClient>(queue->poster()));
  rv::TypeRegistry registry;
  std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
  std::shared_ptr<AssetsConfigNode> node = std::make_shared<AssetsConfigNode>();
  std::shared_ptr<AssetsService> service;
};

TEST_F(AssetsServiceTest, VariantsFollowTheResourceOrderAndLookupsRaise) {
  Start();
  // The defaults are added as sd, then hd, yet hd is expected: the first of the resource's own
  // variants that is among the defaults wins, not the default added first.
  service->AddDefaultVariant("sd");
  service->AddDefaultVariant("hd");
  EXPECT_EQ(service->GetVariant(service->FindResource("skins")).identifier, "hd");
  Restart();  // start-up empties the default variants
  EXPECT_TRUE(service->GetDefaultVariants().empty());
  // Returns the text of the invalid_argument a call throws, or "no error", so a missing exception
  // shows up as a plain text mismatch. Other exception types pass through and fail the test.
  const auto message = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const std::invalid_argument& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { (void)service->LoadTexture("skins"); }),
            "Resource with identifier \"skins\" contains at least one variant. None from default "
            "variants were "
            "found. Use GetVariant with variantName instead.");
  EXPECT_EQ(message([&] { (void)service->LoadTexture("nothing"); }),
            "Could not find resource named \"nothing\" in Assets config.");
  EXPECT_EQ(message([&] { (void)service->LoadTexture("skins", "xl"); }),
            "Variant with identifier \"xl\" does not exist in \"skins\" resource.");
  // The address is cleared on the live node, after start-up, so the check has to happen when the
  // download is asked for.
  node->serverConfig.url.clear();
  EXPECT_EQ(message([&] { service->DownloadResource("hero"); }), "Server url cannot be empty.");
}

TEST_F(AssetsServiceTest, SourcesArePackagedThenCachedThenServer) {
  // Packaged copy newer than required: loaded from the package with a warning.
  node->resources[0].defaultVariant.streamingAssetsPath = "packaged/hero.png";
  // The package holds version 3 and only 2 is required, so the package is good enough and the
  // mismatch merely produces a warning.
  node->resources[0].defaultVariant.versionInStreamingAssets = 3;
  node->resources[0].defaultVariant.requiredVersion = 2;
  WriteFile(roots.Packaged("packaged/hero.png"), png);
  Start();
  auto packaged = LoadAndWait("hero");
  EXPECT_TRUE(packaged->IsSuccessful());
  ASSERT_NE(packaged->LoadedTexture(), nullptr);
  EXPECT_EQ(packaged->LoadedTexture()->width, 4);
  EXPECT_EQ(console.Count(rv::LogChannel::Warning,
                          "Resource \"hero\" version in streaming assets is higher than required."),
            1);
  EXPECT_EQ(
      console.Count(rv::LogChannel::Info, "Loading resource \"hero\" from streaming assets..."), 1);
  EXPECT_EQ(Hits("bundles/hero.png"), 0);

  // Without a usable package: the copy at the old path moves to the new one and is loaded.
  node->resources[0].defaultVariant.versionInStreamingAssets = 1;
  // The old path is the server path under AssetBundles, while the new one is the resource
  // identifier: AssetBundles/bundles/hero.png becomes AssetBundles/hero.
  WriteFile(roots.Persistent("AssetBundles/bundles/hero.png"), png);
  // The record carries version 2, which meets the requirement, and an empty extension, so the data
  // file's name is exactly the save path.
  WriteFile(roots.Persistent("AssetBundles/bundles/hero.png.meta"),
            AssetMetadata{2, "", ""}.ToJson());
  Restart();  // the old path of a defined resource survives the cleaning
  auto moved = LoadAndWait("hero");
  EXPECT_TRUE(moved->IsSuccessful());
  EXPECT_EQ(console.Count(rv::LogChannel::Info, "Moving resource \"hero\" to the new path..."), 1);
  EXPECT_EQ(console.Count(rv::LogChannel::Info, "Loading resource \"hero\" from local cache..."),
            1);
  // The cache is asked by save path without an extension; the moved copy has none, and a later
  // download will add one.
  EXPECT_TRUE(Cache::ContainsFile("AssetBundles/hero"));
  EXPECT_EQ(Hits("bundles/hero.png"), 0);

  // A newer version is required: from the server, cached with the extension of its type.
  node->resources[0].defaultVariant.requiredVersion = 5;
  auto downloaded = LoadAndWait("hero");
  EXPECT_TRUE(downloaded->IsSuccessful()) << downloaded->Error();
  EXPECT_EQ(Hits("bundles/hero.png"), 1);
  // The listing is exact: the extensionless hero file and the old bundles folder's files must be
  // gone, leaving one record and one data file.
  EXPECT_EQ(FilesUnder(roots.Persistent("AssetBundles")),
            (std::vector<std::string>{"hero.meta", "hero.png"}));
  EXPECT_EQ(service->GetCachedResourcePath("hero"),
            roots.Persistent("AssetBundles/hero.png").string());
}

TEST_F(AssetsServiceTest, ANamedPngSurvivesARestartWithoutBeingFetchedAgain) {
  Start();
  EXPECT_TRUE(LoadAndWait("hero")->IsSuccessful());
  Restart();
  // The file on disk is hero.png while the resource is called hero, so the cleaning has to match
  // by save path; comparing full file names would delete a valid copy.
  EXPECT_EQ(console.Count(rv::LogChannel::Info, "Removed undefined assets resource"), 0);
  EXPECT_TRUE(service->IsResourceUpToDate("hero"));
  EXPECT_TRUE(LoadAndWait("hero")->IsSuccessful());
  // Still one hit after two loads, which shows that the second load read the cache.
  EXPECT_EQ(Hits("bundles/hero.png"), 1);
}

TEST_F(AssetsServiceTest, OneDownloadPerVariant) {
  Start();
  // The gate keeps this transfer open, so the variant stays busy while the competing requests
  // below are made.
  auto first = service->LoadTexture("gated");
  EXPECT_TRUE(service->IsDownloadingResource("gated"));
  // The running download is the very request LoadTexture returned, not a copy; the cast brings
  // both pointers to the same base type for the comparison.
  EXPECT_EQ(service->GetCurrentDownloadRequest("gated").get(),
            static_cast<IAssetRequest*>(first.get()));
  int secondFinished = 0;
  auto second = service->LoadTexture("gated", [&](ITextureRequest&) { ++secondFinished; });
  EXPECT_EQ(secondFinished, 1);  // finished inside the call
  EXPECT_EQ(second->StatusCode(), Code::AlreadyDownloading);
  EXPECT_EQ(second->Error(),
            "Another request is already downloading the resource variant. Check if any request is "
            "downloading the "
            "variant before starting the download. ");
  std::shared_ptr<IAssetFileDownloadRequest> refused;
  // A plain download goes through a different entry point but must respect the same one-download
  // rule. The last callback is the failure one, and it too runs before any pumping.
  service->DownloadResource(
      "gated", DownloadProgressCallback{}, FileDownloadCallback{},
      [&](const std::shared_ptr<IAssetFileDownloadRequest>& r) { refused = r; });
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->StatusCode(), Code::AlreadyDownloading);

  released = true;
  EXPECT_TRUE(test::PumpUntil(*queue, [&] { return first->IsDone(); }));
  EXPECT_TRUE(first->IsSuccessful()) << first->Error();
  EXPECT_FALSE(service->IsDownloadingResource("gated"));
  // The two refused requests never reached the server, so the single hit belongs to the first.
  EXPECT_EQ(Hits("gated.png"), 1);
}

TEST_F(AssetsServiceTest, ACancelledLoadFinishesOnceAndFreesTheVariant) {
  Start();
  std::vector<std::int32_t> finishes;
  auto request = service->LoadTexture(
      "gated", [&](ITextureRequest& r) { finishes.push_back(r.StatusCode()); });
  // Cancel only once the server holds the transfer (a busy machine may take longer than a frame).
  ASSERT_TRUE(test::PumpUntil(*queue, [&] { return Hits("gated.png") == 1; }));
  service->CancelDownload("gated");
  // The callback has already run when CancelDownload returns, since nothing has been pumped after
  // the call.
  EXPECT_EQ(finishes, std::vector<std::int32_t>{Code::ClientClosedRequest});
  EXPECT_EQ(request->Error(), "Client closed the request.");
  EXPECT_FALSE(service->IsDownloadingResource("gated"));
  released = true;  // the server lets the cut-off transfer end; its answer must change nothing
  ASSERT_TRUE(test::PumpUntilSettled(*queue, *http));
  EXPECT_EQ(finishes.size(), 1u);  // the cancelled transfer's own answer finishes nothing again
  // Checked after settling, when a late answer could otherwise have stored its file under the
  // cancelled resource.
  EXPECT_FALSE(fs::exists(roots.Persistent("AssetBundles/gated.png")));

  // Cancelling again with nothing running is allowed and ends in a warning, with no further
  // callback.
  service->CancelDownload("gated");
  EXPECT_EQ(
      console.Count(rv::LogChannel::Warning,
                    "There is no asset download request being active for the resource: gated."),
      1);
  // The gate is open by now, so a fresh load completes; the second hit proves that the cancelled
  // transfer left no usable cached copy.
  EXPECT_TRUE(LoadAndWait("gated")->IsSuccessful());
  EXPECT_EQ(Hits("gated.png"), 2);
}

TEST_F(AssetsServiceTest, FailedLoadsEndWithTheirStatusAndFreeTheVariant) {
  Start();
  auto undecodable = LoadAndWait("broken");
  // The transfer succeeded and the decoding failed, so the status names the load step and the
  // downloaded file remains cached.
  EXPECT_EQ(undecodable->StatusCode(), Code::ResourceLoadFailed);
  EXPECT_EQ(undecodable->Error(),
            "Requested texture cannot be loaded. Make sure it is encoded as jpg or png.");
  EXPECT_FALSE(service->IsDownloadingResource("broken"));
  EXPECT_EQ(LoadAndWait("broken")->StatusCode(),
            Code::ResourceLoadFailed);  // from the cache, not refused with 402
  EXPECT_EQ(Hits("text.png"), 1);

  // Redirects the hd variant to a path answered with 404, so the failure comes from the transfer
  // this time.
  node->resources[1].variants[0].serverRelativePath = "missing.png";
  auto missing = service->LoadTexture("skins", "hd");
  EXPECT_TRUE(test::PumpUntil(*queue, [&] { return missing->IsDone(); }));
  EXPECT_EQ(missing->StatusCode(), Code::BadWebRequest);

  // A loader that throws after the download: the request fails with 200, the variant is free.
  service->Deinitialize();
  Start(std::make_shared<ThrowingBundleLoader>());
  // Hero has not been cached in this test, so the bundle is downloaded first and the loader throws
  // only once the file is there.
  auto bundle = service->LoadBundle("hero");
  EXPECT_TRUE(test::PumpUntil(*queue, [&] { return bundle->IsDone(); }));
  EXPECT_EQ(bundle->StatusCode(), Code::ResourceLoadFailed);
  // The exception's own text becomes the request's error, so it is not lost on the way through the
  // queue.
  EXPECT_EQ(bundle->Error(), "the bundle loader broke");
  EXPECT_FALSE(service->IsDownloadingResource("hero"));
}

TEST_F(AssetsServiceTest, TemporaryHitsAnswerAtOnceWithTheirAddress) {
  Start();
  const std::string url = loopback.Url("/ads/a.png");
  std::shared_ptr<IAssetFileDownloadRequest> downloaded;
  service->DownloadTemporaryResource(url, 1, {}, [&](const auto& r) { downloaded = r; }, {});
  EXPECT_TRUE(test::PumpUntil(*queue, [&] { return downloaded != nullptr; }));
  EXPECT_EQ(Hits("ads/a.png"), 1);

  std::shared_ptr<IAssetFileDownloadRequest> hit;
  float progress = 0.0f;
  service->DownloadTemporaryResource(
      url, 1, [&](float p) { progress = p; }, [&](const auto& r) { hit = r; }, {});
  // Without pumping, a set pointer means the success callback ran synchronously, as a cache hit
  // should.
  ASSERT_NE(hit, nullptr);  // inside the call
  // A hit transfers nothing but still reports full progress, so a progress bar driven by this
  // callback completes.
  EXPECT_EQ(progress, 1.0f);
  EXPECT_EQ(hit->FileUrl(), url);
  // The file name is the stem derived from the address plus the extension chosen by the content
  // type, here .png.
  EXPECT_EQ(hit->DestinationPath(),
            roots.Persistent(AssetsUtility::GetTemporaryCachePathStem(url) + ".png").string());
  EXPECT_EQ(Hits("ads/a.png"), 1);
  EXPECT_TRUE(service->IsTemporaryResourceUpToDate(url, 1));
  // The stored version is 1, so it satisfies a request for 1 but not one for 2.
  EXPECT_FALSE(service->IsTemporaryResourceUpToDate(url, 2));
  EXPECT_EQ(service->GetCachedTemporaryResourcePath(url), hit->DestinationPath());
  auto texture = service->LoadTemporaryTexture(url, 1u);
  EXPECT_TRUE(texture->IsSuccessful());  // from the cache, inside the call

  // A newer version: downloaded again to the same two files.
  service->DownloadTemporaryResource(url, 2, {}, [&](const auto& r) { downloaded = r; }, {});
  // Clears the pointer left by the first download before pumping; otherwise the wait below would
  // end at once on the old result. The new answer cannot have come yet, because it travels through
  // the queue.
  downloaded.reset();
  EXPECT_TRUE(test::PumpUntil(*queue, [&] { return downloaded != nullptr; }));
  // Two files are the data file and its record; a third would mean the older version had been left
  // beside the new one.
  EXPECT_EQ(FilesUnder(roots.Persistent("Temp")).size(), 2u);

  service->DeleteTemporaryResource(url);
  // This was the one temporary resource, so the emptied folder has to disappear along with its
  // files.
  EXPECT_FALSE(fs::exists(roots.Persistent("Temp")));
}

TEST_F(AssetsServiceTest, AnEmptyAddressFailsWithARequestNotNone) {
  Start();
  std::shared_ptr<IAssetFileDownloadRequest> failed;
  float progress = 0.0f;
  service->DownloadTemporaryResource(
      "", 1, [&](float p) { progress = p; }, {}, [&](const auto& r) { failed = r; });
  // The failure callback runs inside the call and receives a real request object, so handlers can
  // read its status and address without a null check.
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->StatusCode(), Code::BadWebRequest);
  EXPECT_EQ(failed->FileUrl(), "");
  EXPECT_EQ(progress, 1.0f);
  EXPECT_EQ(console.Count(rv::LogChannel::Error, "Invalid url ``."), 1);
}

TEST_F(AssetsServiceTest, StartUpRemovesUndefinedAndStaleFilesAndSurvivesCorruptRecords) {
  // Writes a data file with its record and backdates only the data file, so a file's age has to be
  // taken from there and not from the freshly written record.
  const auto put = [&](const std::string& savePath, const std::string& extension, int daysAgo) {
    WriteFile(roots.Persistent(savePath + extension), "x");
    WriteFile(roots.Persistent(savePath + ".meta"), AssetMetadata{1, "", extension}.ToJson());
    const auto when = std::chrono::file_clock::from_sys(now - std::chrono::days(daysAgo));
    fs::last_write_time(roots.Persistent(savePath + extension), when);
  };
  // Eight days is past the default retention and six is within it, so these two files bracket the
  // limit from both sides.
  put("Temp/old_1", ".png", 8);
  put("Temp/recent_2", ".mp4", 6);
  // No resource is called retired, so this entry is removed however new it is, while skins/hd
  // below is defined and stays.
  put("AssetBundles/retired/v", "", 0);
  put("AssetBundles/skins/hd", ".png", 0);
  // The JSON breaks off in the middle of a string. Start-up must neither stop on it nor trust the
  // data file beside it.
  WriteFile(roots.Persistent("AssetBundles/hero.meta"), R"({"fileVersion":1,"mimeType":"ima)");
  WriteFile(roots.Persistent("AssetBundles/hero.png"), "truncated record's file");
  // A partial file left by an interrupted run has no record and can never be completed, so it goes
  // regardless of age.
  WriteFile(roots.Persistent("Temp/left_3.download-7.part"), "half a file");

  Start();
  EXPECT_EQ(FilesUnder(roots.Persistent()),
            (std::vector<std::string>{"AssetBundles/skins/hd.meta", "AssetBundles/skins/hd.png",
                                      "Temp/recent_2.meta", "Temp/recent_2.mp4"}));
  EXPECT_EQ(
      console.Count(rv::LogChannel::Info,
                    "Removed undefined assets resource from the cache: AssetBundles/retired/v"),
      1);
  EXPECT_EQ(console.Count(rv::LogChannel::Info,
                          "Removed unused assets temporary file from the cache: Temp/old_1.png"),
            1);
  EXPECT_EQ(console.Count(rv::LogChannel::Warning, "AssetBundles/hero.meta"), 1);
  EXPECT_TRUE(LoadAndWait("hero")->IsSuccessful());  // downloaded again
  EXPECT_EQ(Hits("bundles/hero.png"), 1);
}

// Shutting down (at exit) cancels every download still running, one still on the wire and one
// whose answer has not been dispatched yet, and their partial files go at once: no frame follows.
TEST_F(AssetsServiceTest, DownloadsRunningAtShutDownLeaveNoPartialFile) {
  Start();
  const auto failures = std::make_shared<int>(0);  // the failures come after this test's body
  const auto failed = [failures](const std::shared_ptr<IAssetFileDownloadRequest>&) {
    ++*failures;
  };
  service->DownloadTemporaryResource(loopback.Url("/gated-exit.png"), 1, {}, {}, failed);
  service->DownloadTemporaryResource(loopback.Url("/arrived.png"), 1, {}, {}, failed);
  // Counts files named with ".download-" in two groups: those still ending in .part, and those
  // already renamed by a finished transfer whose answer is waiting.
  const auto partials = [&] {
    int part = 0, moved = 0;
    for (const std::string& file : FilesUnder(roots.Persistent())) {
      if (file.find(".download-") == std::string::npos) continue;
      // The conditional picks one of the two counters as an lvalue, and the increment applies to
      // that one.
      ++(file.ends_with(".part") ? part : moved);
    }
    return std::pair(part, moved);
  };
  // Sleeps instead of pumping, because draining the queue would deliver the finished answer and
  // destroy the state this test needs.
  const auto deadline = std::chrono::steady_clock::now() + test::kWaitLimit;
  while (partials() != std::pair(1, 1) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(partials(), std::pair(1, 1)) << "one transfer open, one finished and undelivered";
  service->Deinitialize();
  EXPECT_EQ(partials(), std::pair(0, 0));
  // The failure callbacks are posted to the queue and run when the fixture's destructor pumps it.
  EXPECT_EQ(*failures, 0) << "never inside the call";
}

TEST_F(AssetsServiceTest, TheNodeIsReadFromTheApplicationConfiguration) {
  Configuration::Install(std::make_shared<Configuration>(nlohmann::json::parse(R"({
    "CoreAssets": {"timeout": 1234, "maxDownloadBytes": 2048, "temporaryResourcesRetention": 2, "serverConfig": {"url": "https://s.example.com"},
                   "resources": [{"identifier": "r", "variants": [{"identifier": "v", "requiredVersion": 3}]}]}})")));
  // No configNode is given, so the service has to take its node from the installed configuration.
  AssetsServiceEnvironment environment;
  environment.post = queue->poster();
  environment.http = http;
  service = std::make_shared<AssetsService>(environment);
  service->Initialize();
  // The configuration is global, so it is removed before the checks; the service must go on with
  // the node it has already read.
  Configuration::Install(nullptr);
  EXPECT_EQ(service->configNode()->timeout, 1234);
  EXPECT_EQ(service->configNode()->maxDownloadBytes, 2048u);
  EXPECT_EQ(service->configNode()->TemporaryResourcesRetentionSpan(), std::chrono::days(2));
  EXPECT_EQ(service->configNode()->resources.at(0).variants.at(0).requiredVersion, 3u);
  // The JSON leaves this field out, so 1 is the default and not a parsed value.
  EXPECT_EQ(service->configNode()->resources.at(0).variants.at(0).versionInStreamingAssets, 1u);
  // A second Initialize is refused with a warning and leaves the running service as it is.
  service->Initialize();
  EXPECT_EQ(console.Count(rv::LogChannel::Warning,
                          "Cannot initialize service of type 'Halvora.Assets.AssetsService'. It's "
                          "already initialized."),
            1);
}

}  // namespace
}  // namespace Halvora::Assets
