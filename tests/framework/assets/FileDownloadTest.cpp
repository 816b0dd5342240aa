/*
 * Runs single file downloads against a loopback server and checks the status, the callback count
 * and exactly which files remain on disk. Make builds a request on the fixture's shared context,
 * and Run starts it, pumps the main-thread queue until the first callback, then waits until no
 * answer is owed, so a second callback would be caught. The server's routes each produce one kind
 * of answer or fault. Cancellation and repeated starts bypass Run, because they act on a request
 * between its start and its end.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <optional>

#include "framework/assets/AssetFileDownloadRequest.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/Cache.h"
#include "framework/assets/FileDownloadRequest.h"
#include "platform/engine/Console.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/World.h"
#include "platform/net/CurlHttpClient.h"
#include "tests/framework/assets/AssetsTestSupport.h"
#include "tests/platform/net/LoopbackServer.h"

namespace Halvora::Assets {
namespace {

namespace Code = AssetsRequestStatusCode;
using test::FilesUnder;
using test::ReadFile;

// 2 MiB, or 2,097,152 bytes: large enough to cross both the one-byte-short size limit and the 64
// KiB file limit used below.
constexpr std::size_t kBigBody = 2 * 1024 * 1024;

// One outcome of a download as the callbacks saw it.
struct Outcome {
  bool succeeded = false;
  int calls = 0;
  // Starts at -1 so that a callback that never ran is not mistaken for a reported status of 0.
  std::int32_t status = -1;
  std::string destination;
  std::string url;
};

class FileDownloadTest : public ::testing::Test {
 protected:
  FileDownloadTest() {
    server.Get("/typed/(.*)", [](const httplib::Request& request, httplib::Response& response) {
      std::string type = request.matches[1];
      // Undoes the escaping used in the address: "video_mp4" becomes "video/mp4", since a slash in
      // the type would read as another path segment.
      std::replace(type.begin(), type.end(), '_', '/');
      if (type == "text/html/charset") type = "text/html; charset=utf-8";
      response.set_content("body of " + type, type);
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("not here", "text/html");
    });
    server.Get("/busy", [](const httplib::Request&, httplib::Response& response) {
      response.status = 503;
      response.set_content("later", "text/plain");
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      // Waits up to 1.5 seconds, well past the 200 ms time-out the failure table gives this route,
      // and stops early at teardown.
      for (int i = 0; i < 150 && !stopServer; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      response.set_content("late", "image/png");
    });
    server.Get("/short", [](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(
          1000, "image/png", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;  // announced 1000 bytes, sends 100 and hangs up
            sink.write(std::string(100, 'x').data(), 100);
            return true;
          });
    });
    server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider(
          "image/png", [this](std::size_t offset, httplib::DataSink& sink) {
            // The first call sends five bytes so that the transfer is truly under way; the next
            // call raises the flag and holds the connection for up to 3 seconds.
            if (offset == 0) {
              sink.write("first", 5);
              return true;
            }
            stalled = true;
            for (int i = 0; i < 300 && !stopServer; ++i)
              std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return false;
          });
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(kBigBody, 'b'), "application/octet-stream");
    });
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
      // Points at a local file, which a client that followed redirects to any scheme would read
      // and store.
      response.set_redirect("file:///etc/passwd");
    });
  }
  // Runs before the members are destroyed, so waiting handlers return before the loopback server
  // is taken down.
  ~FileDownloadTest() override { stopServer = true; }

  std::shared_ptr<AssetFileDownloadRequest> Make(
      const std::string& path, const std::string& savePath, std::int32_t timeout = 5000,
      std::uint32_t version = 1, std::uint64_t maxBytes = FileDownloadRequest::kDefaultMaxBytes) {
    return AssetFileDownloadRequest::Create(context, loopback.Url(path), savePath, version, timeout,
                                            maxBytes);
  }

  // Runs a request to its end and returns what its callbacks saw, checking that success and
  // failure together fired exactly once.
  Outcome Run(const std::shared_ptr<AssetFileDownloadRequest>& request) {
    // Shared with the callbacks, so one arriving after a timed-out wait still writes to live
    // memory and not to a finished stack frame.
    auto outcome = std::make_shared<Outcome>();
    // Builds the handler for either ending; both write to the same outcome, which makes calls the
    // total across success and failure.
    auto record = [outcome](bool success) {
      return [outcome, success](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
        outcome->succeeded = success;
        ++outcome->calls;
        outcome->status = done->StatusCode();
        outcome->destination = done->DestinationPath();
        outcome->url = done->FileUrl();
      };
    };
    request->StartDownload({}, record(true), record(false));
    EXPECT_TRUE(test::PumpUntil(*queue, [&] { return outcome->calls > 0; }));
    EXPECT_TRUE(test::PumpUntilSettled(*queue, *http));  // nothing else may arrive
    EXPECT_EQ(outcome->calls, 1);
    return *outcome;
  }

  rv::CapturingConsole console;
  test::TemporaryRoots roots;
  std::atomic<bool> stopServer{false};
  std::atomic<bool> stalled{false};  // the stalling transfer has sent its first bytes
  httplib::Server server;
  rv::test::LoopbackServer loopback{server};
  // The test drains the world's main-thread queue by hand; it never ticks.
  rv::World world;
  rv::MainThreadDispatcher* queue = &world.dispatcher();
  std::shared_ptr<test::AnswerCountingHttpClient> http =
      std::make_shared<test::AnswerCountingHttpClient>(
          std::make_shared<rv::CurlHttpClient>(queue->poster()));
  // Declared after http and queue because it is initialised from them; each test gets its own
  // empty set of running downloads.
  DownloadContext context{http, queue->poster(), std::make_shared<RunningDownloads>()};
};

TEST_F(FileDownloadTest, ContentTypesChooseTheExtensionExactly) {
  struct Case {
    const char* type;  // in the address, '/' written as '_'
    const char* extension;
  };
  // The match is exact: upper case or an added charset parameter gives no extension, and the
  // download still succeeds.
  const Case cases[] = {{"video_mp4", ".mp4"},
                        {"text_html", ".html"},
                        {"image_png", ".png"},
                        {"image_gif", ".gif"},
                        {"image_jpg", ".jpg"},
                        {"image_jpeg", ".jpg"},
                        {"application_octet-stream", ""},
                        {"IMAGE_PNG", ""},
                        {"text_html_charset", ""}};
  int index = 0;
  for (const Case& c : cases) {
    const std::string savePath = "Temp/x_" + std::to_string(index++);
    const Outcome outcome = Run(Make(std::string("/typed/") + c.type, savePath));
    ASSERT_TRUE(outcome.succeeded) << c.type;
    EXPECT_EQ(outcome.status, Code::Success);
    EXPECT_EQ(outcome.destination, roots.Persistent(savePath + c.extension).string()) << c.type;
    const auto record = Cache::ReadRecord(savePath);
    ASSERT_TRUE(record.has_value()) << c.type;
    EXPECT_EQ(record->fileExtension, c.extension);
    EXPECT_EQ(record->fileVersion, 1u);
    // rfind with position 0 looks at the start alone, so this is a prefix test.
    EXPECT_EQ(ReadFile(outcome.destination).rfind("body of ", 0), 0u);
  }
  // Index 5 is the image_jpeg row. It shares .jpg with image_jpg, but the record keeps the type
  // the server sent.
  const auto jpeg = Cache::ReadRecord("Temp/x_5");
  EXPECT_EQ(jpeg->mimeType, "image/jpeg");
}

TEST_F(FileDownloadTest, EveryFailureEndsOnceWithItsStatusAndNoFile) {
  struct Case {
    const char* path;
    std::int32_t status;
    std::int32_t timeout;
    // Rows that leave out the fourth value get the default limit, so only the oversized body sets
    // its own.
    std::uint64_t maxBytes = FileDownloadRequest::kDefaultMaxBytes;
  };
  const Case cases[] = {
      {"/missing", Code::BadWebRequest, 5000},  // 404 with a body
      {"/busy", Code::ServerError, 5000},       // 503
      {"/slow", Code::UnknownError, 200},       // time-out
      {"/short", Code::UnknownError, 5000},     // shorter body than announced, after a 200
      {"/to-file", Code::BadWebRequest, 5000},  // a redirect to another scheme is not followed
      {"/big", Code::UnknownError, 5000, kBigBody - 1},  // one byte past the caller's limit
  };
  for (const Case& c : cases) {
    // An older copy stands at the path: a failure never replaces it with a partial file.
    test::WriteFile(roots.Persistent("Temp/f_1"), "older");
    const Outcome outcome = Run(Make(c.path, "Temp/f_1", c.timeout, 1, c.maxBytes));
    EXPECT_FALSE(outcome.succeeded) << c.path;
    EXPECT_EQ(outcome.status, c.status) << c.path;
    EXPECT_EQ(outcome.url, loopback.Url(c.path));
    // The listing covers the whole persistent root, so the older copy, any partial file and any
    // record must all be absent.
    EXPECT_EQ(FilesUnder(roots.Persistent()), std::vector<std::string>{}) << c.path;
  }
}

TEST_F(FileDownloadTest, RefusedAddressesNeverReachAServer) {
  for (const std::string url :
       {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "not a url"}) {
    // These addresses are passed as they are instead of through Make, which would put the loopback
    // address in front of them.
    const auto request = AssetFileDownloadRequest::Create(context, url, "Temp/r_1", 1, 1000);
    const Outcome outcome = Run(request);
    EXPECT_FALSE(outcome.succeeded) << url;
    EXPECT_EQ(outcome.status, Code::BadWebRequest) << url;
  }
  EXPECT_TRUE(FilesUnder(roots.Persistent()).empty());
}

TEST_F(FileDownloadTest, CancelFailsOnceWith401AndLeavesNothing) {
  const auto request = Make("/stall", "Temp/c_1");
  auto outcome = std::make_shared<Outcome>();
  float lastProgress = -1.0f;
  request->StartDownload([&](float progress) { lastProgress = progress; }, {},
                         [outcome](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
                           ++outcome->calls;
                           outcome->status = done->StatusCode();
                         });
  // Waits for the server's flag, so the cancel meets a transfer that has begun and not one still
  // connecting.
  ASSERT_TRUE(test::PumpUntil(*queue, [&] { return stalled.load(); }));
  request->CancelDownload();
  // The failure is posted to the queue, so code that cancels need not expect its own callback to
  // run before the call returns.
  EXPECT_EQ(outcome->calls, 0);  // never inside the call
  EXPECT_TRUE(test::PumpUntil(*queue, [&] { return outcome->calls > 0; }));
  // The cut-off transfer has answered too: nothing more can come, and nothing was left behind.
  EXPECT_TRUE(test::PumpUntilSettled(*queue, *http));
  EXPECT_EQ(outcome->calls, 1);
  EXPECT_EQ(outcome->status, Code::WebRequestCanceled);
  EXPECT_EQ(request->Error(), "Request has been cancelled.");
  // Only an upper bound: the value may still be -1 if no progress was reported before the cancel.
  EXPECT_LE(lastProgress, 1.0f);
  EXPECT_TRUE(FilesUnder(roots.Persistent()).empty());
}

TEST_F(FileDownloadTest, StartingTwiceOrAfterFinalisingOnlyLogs) {
  const auto request = Make("/typed/image_png", "Temp/s_1");
  request->StartDownload();
  // The second start must leave the first transfer alone, which the successful finish below
  // confirms.
  request->StartDownload();
  EXPECT_EQ(console.Count(rv::LogChannel::Error, "The download process has already been started"),
            1);
  EXPECT_TRUE(test::PumpUntil(*queue, [&] { return request->IsDone(); }));
  EXPECT_TRUE(request->IsSuccessful());

  const auto finalised = Make("/typed/image_png", "Temp/s_2");
  // Ends the request before it ever starts; after that a start can no longer open a transfer.
  finalised->Finalize(false);
  EXPECT_EQ(finalised->StatusCode(), Code::UnknownError);  // a failure never reads as Success
  finalised->StartDownload();
  EXPECT_EQ(
      console.Count(rv::LogChannel::Error, "The download process has already been finalized."), 1);
}

TEST_F(FileDownloadTest, ARedownloadReplacesTheOldFileAndRecord) {
  // The stale copy was a PNG; the new answer is a JPEG: one record, one data file.
  test::WriteFile(roots.Persistent("Temp/r_1.png"), "old png");
  test::WriteFile(roots.Persistent("Temp/r_1.meta"),
                  AssetMetadata{1, "image/png", ".png"}.ToJson());
  // Occupies the exact destination of the new download, so putting the finished file in place has
  // to overwrite it.
  test::WriteFile(roots.Persistent("Temp/r_1.jpg"), "an older jpeg in the way");
  const Outcome outcome = Run(Make("/typed/image_jpeg", "Temp/r_1", 5000, 2));
  ASSERT_TRUE(outcome.succeeded);
  // The old PNG has a different name from the new file, so overwriting alone would not remove it;
  // it has to be deleted separately.
  EXPECT_EQ(FilesUnder(roots.Persistent("Temp")),
            (std::vector<std::string>{"r_1.jpg", "r_1.meta"}));
  EXPECT_EQ(ReadFile(roots.Persistent("Temp/r_1.jpg")), "body of image/jpeg");
  EXPECT_EQ(Cache::ReadRecord("Temp/r_1")->fileVersion, 2u);
}

TEST_F(FileDownloadTest, StatusTranslationTable) {
  // Each pair is the downloader's code and the expected result. Seven codes pass unchanged, 102
  // becomes 100, and 2 and 404 fall back to 1.
  const std::pair<std::int32_t, std::int32_t> table[] = {
      {0, 0},     {1, 1},     {2, 1},     {100, 100}, {101, 101},
      {102, 100}, {400, 400}, {401, 401}, {500, 500}, {404, 1}};
  for (const auto& [from, to] : table)
    EXPECT_EQ(AssetFileDownloadRequest::AnalyzeFileDownloaderStatusCode(from), to);
}

// A full disk: while the transfer runs, this process may write files of at most 64 KiB, far below
// the body. (No child process: forking a threaded process can leave the child stuck on a lock.)
TEST_F(FileDownloadTest, AFullDiskEndsWithNoSpaceAndNoPartialFile) {
  // The limit applies to the whole process, so the old value is kept and put back before the
  // results are checked.
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG
  // Lowers only the soft limit to 65,536 bytes. Keeping the hard limit is what allows an
  // unprivileged process to raise it again.
  const rlimit limit{64 * 1024, previous.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const Outcome outcome = Run(Make("/big", "Temp/full_1", 10000, 1));
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(outcome.succeeded);
  // The write error from the size limit has to be reported as lack of space, not as a general
  // transfer failure.
  EXPECT_EQ(outcome.status, Code::NoSpaceOnDisk);
  EXPECT_TRUE(FilesUnder(roots.Persistent()).empty());
}

}  // namespace
}  // namespace Halvora::Assets
