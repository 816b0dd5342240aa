/*
 * Exercises CurlHttpClient end to end against a real HTTP server on the loopback interface. A test
 * registers its handlers first, because LoopbackServer starts listening in its constructor, then
 * sends a request and pumps the TestPoster queue until the answer callback has run. Handlers run
 * on server threads, while callbacks run on the test thread inside RunUntil. A handler that blocks
 * has to be released before LoopbackServer's destructor, which joins the listening thread. The
 * tests of a destroyed client instead leave the queue alone and check that nothing was posted to
 * it.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/net/CurlHttpClient.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/platform/net/TestPoster.h"

namespace rv {
namespace {

// Members are destroyed in reverse order, so the client goes before the queue its poster captures
// by pointer. Each test's LoopbackServer is a local and has stopped by the time the server itself
// is destroyed.
class CurlHttpClientTest : public ::testing::Test {
 protected:
  // Turns the asynchronous Send into a blocking call: the callback fills `answer` while RunUntil
  // runs posted work on this thread. If RunUntil's default ten seconds pass first, the expectation
  // fails and the test goes on with a default-constructed response.
  HttpResponse SendAndWait(HttpRequest request) {
    std::optional<HttpResponse> answer;
    client.Send(std::move(request), [&](const HttpResponse& response) { answer = response; });
    EXPECT_TRUE(queue.RunUntil([&] { return answer.has_value(); }));
    return answer.value_or(HttpResponse{});
  }

  httplib::Server server;
  test::TestPoster queue;
  CurlHttpClient client{queue.poster()};
};

TEST_F(CurlHttpClientTest, PostsJsonWithHeadersAndReportsStatusBodyAndContentType) {
  std::string receivedBody, receivedType, receivedAccept;
  // The strings are written on a server thread and read only after SendAndWait has returned, when
  // the handler has long finished with them.
  server.Post("/submit", [&](const httplib::Request& request, httplib::Response& response) {
    receivedBody = request.body;
    receivedType = request.get_header_value("Content-Type");
    receivedAccept = request.get_header_value("Accept");
    response.status = 201;
    response.set_content(R"({"status":"ok"})", "application/json");
  });
  test::LoopbackServer loopback(server);

  const HttpResponse response = SendAndWait(HttpRequest::PostJson(
      loopback.Url("/submit"), R"({"a":1})", {{"Accept", "application/json"}}));

  EXPECT_TRUE(response.ok());
  EXPECT_EQ(response.status, 201);
  EXPECT_EQ(response.body, R"({"status":"ok"})");
  EXPECT_EQ(response.contentType, "application/json");
  EXPECT_EQ(receivedBody, R"({"a":1})");
  // The test passes only an Accept header, so the JSON content type has to be added by PostJson or
  // the client.
  EXPECT_EQ(receivedType, "application/json");
  EXPECT_EQ(receivedAccept, "application/json");
}

TEST_F(CurlHttpClientTest, ErrorStatusesAreAnswersNotTransportErrors) {
  server.Get("/broken",
             [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
  test::LoopbackServer loopback(server);
  HttpRequest request;
  request.url = loopback.Url("/broken");
  const HttpResponse response = SendAndWait(request);
  // `error` covers failures to get an answer at all. A 500 is an answer, so it stays None and only
  // the status makes ok() false.
  EXPECT_EQ(response.error, HttpError::None);
  EXPECT_EQ(response.status, 500);
  EXPECT_FALSE(response.ok());
}

TEST_F(CurlHttpClientTest, GetWithoutRedirectsReturnsTheRedirectAndItsTarget) {
  int targetHits = 0;
  server.Get("/click", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("https://store.example/app?id=1", 302);
  });
  server.Get("/target", [&](const httplib::Request&, httplib::Response&) { ++targetHits; });
  test::LoopbackServer loopback(server);

  const HttpResponse response =
      SendAndWait(HttpRequest::GetWithoutRedirects(loopback.Url("/click")));

  EXPECT_EQ(response.status, 302);
  // The target comes back as the server sent it, query string included, so the caller can open it
  // itself.
  EXPECT_EQ(response.location, "https://store.example/app?id=1");
  EXPECT_EQ(targetHits, 0);
}

// The relative target resolves to plain http on the same loopback server. That address may be
// requested directly, so what fails here is following a redirect to it.
TEST_F(CurlHttpClientTest, RedirectsAreNeverFollowedToPlainHttp) {
  int targetHits = 0;
  server.Get("/hop", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("/target", 302);
  });
  server.Get("/target", [&](const httplib::Request&, httplib::Response&) { ++targetHits; });
  test::LoopbackServer loopback(server);
  HttpRequest request;
  request.url = loopback.Url("/hop");
  const HttpResponse response = SendAndWait(request);
  EXPECT_FALSE(response.ok());
  EXPECT_EQ(targetHits, 0);
}

TEST_F(CurlHttpClientTest, DownloadsReachTheirFileOnlyForSuccessfulAnswers) {
  server.Get("/file", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("payload bytes", "application/octet-stream");
  });
  server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
    response.status = 404;
    response.set_content("not found page", "text/html");
  });
  test::LoopbackServer loopback(server);
  // The process id keeps test processes running side by side out of each other's folder. Clearing
  // it first removes leftovers of an earlier run that had the same id.
  const auto folder =
      std::filesystem::temp_directory_path() / ("rv-net-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);

  // The folder was just removed and "sub" never created, so the download also has to create the
  // missing parent directories.
  const HttpResponse ok =
      SendAndWait(HttpRequest::GetToFile(loopback.Url("/file"), folder / "sub" / "a.bin", 1000));
  const HttpResponse missing =
      SendAndWait(HttpRequest::GetToFile(loopback.Url("/missing"), folder / "b.bin", 1000));

  EXPECT_TRUE(ok.ok());
  std::ifstream written(folder / "sub" / "a.bin");
  std::stringstream content;
  content << written.rdbuf();
  EXPECT_EQ(content.str(), "payload bytes");
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(std::filesystem::exists(folder / "b.bin"));
  // The .part name is checked as well, so an error page may not linger as a partial download
  // either.
  EXPECT_FALSE(std::filesystem::exists(folder / "b.bin.part"));
  std::filesystem::remove_all(folder);
}

// A download past its limit fails whether the length is announced (refused before any byte) or
// only found while the body streams; neither leaves a file. A body of exactly the limit arrives.
TEST_F(CurlHttpClientTest, DownloadsPastTheirLimitFailAndLeaveNoFile) {
  server.Get("/announced", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(4096, 'a'), "application/octet-stream");
  });
  server.Get("/streamed", [](const httplib::Request&, httplib::Response& response) {
    // A chunked response carries no Content-Length. The provider sends 512 bytes per call until
    // offset 4096, so a limit of 1000 is first passed by the second block, at 1024 bytes.
    response.set_chunked_content_provider("application/octet-stream",
                                          [](std::size_t offset, httplib::DataSink& sink) {
                                            if (offset >= 4096) {
                                              sink.done();
                                              return true;
                                            }
                                            // write() returns false once the client has hung up,
                                            // and handing that on ends the response early.
                                            return sink.write(std::string(512, 's').data(), 512);
                                          });
  });
  test::LoopbackServer loopback(server);
  const auto folder =
      std::filesystem::temp_directory_path() / ("rv-net-limit-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  for (const char* path : {"/announced", "/streamed"}) {
    const HttpResponse cut =
        SendAndWait(HttpRequest::GetToFile(loopback.Url(path), folder / "big.bin", 1000));
    EXPECT_EQ(cut.error, HttpError::TooLarge) << path;
    EXPECT_NE(cut.errorText.find("limit of 1000 bytes"), std::string::npos) << cut.errorText;
    EXPECT_FALSE(std::filesystem::exists(folder / "big.bin")) << path;
    EXPECT_FALSE(std::filesystem::exists(folder / "big.bin.part")) << path;
    // In the second pass fits.bin already exists from the first, so replacing an existing file has
    // to work too.
    EXPECT_TRUE(
        SendAndWait(HttpRequest::GetToFile(loopback.Url(path), folder / "fits.bin", 4096)).ok())
        << path;
  }
  std::filesystem::remove_all(folder);
}

// A client destroyed (at exit) while a download runs cuts it off and removes its partial file.
TEST_F(CurlHttpClientTest, AClientDestroyedMidDownloadLeavesNoPartialFile) {
  std::atomic<bool> released{false};
  // The first call sends five bytes. The next one, at offset 5, holds the transfer open until
  // `released` is set, then returns false to abort the response without finishing it.
  server.Get("/stall", [&](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider(
        "application/octet-stream", [&](std::size_t offset, httplib::DataSink& sink) {
          if (offset == 0) return sink.write("first", 5);
          while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(5));
          return false;
        });
  });
  test::LoopbackServer loopback(server);
  const auto file = std::filesystem::temp_directory_path() /
                    ("rv-net-cut-" + std::to_string(::getpid()) + ".bin");
  std::atomic<std::uint64_t> received{0};
  // A separate client is used so that it can be destroyed mid-transfer while the fixture's queue
  // stays alive to be inspected.
  auto shortLived = std::make_unique<CurlHttpClient>(queue.poster());
  HttpRequest request = HttpRequest::GetToFile(loopback.Url("/stall"), file, 1000);
  // The test thread sleeps instead of pumping the queue while it waits for progress, so this
  // callback arrives on another thread and the counter has to be atomic.
  request.control = std::make_shared<HttpTransferControl>(
      [&](std::uint64_t bytes, std::uint64_t) { received = bytes; });
  bool called = false;
  shortLived->Send(std::move(request), [&](const HttpResponse&) { called = true; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (received < 5 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(received, 5u);
  // Without proof that the partial file existed, its absence later would show nothing.
  ASSERT_TRUE(std::filesystem::exists(HttpRequest::PartFile(file)));
  // The client is destroyed while the server still stalls, so its destructor has to abort the
  // transfer and cannot wait for the end of the body. Only then is the handler let go, which the
  // server needs in order to stop.
  shortLived.reset();
  released = true;
  EXPECT_FALSE(std::filesystem::exists(HttpRequest::PartFile(file)));
  EXPECT_FALSE(std::filesystem::exists(file));
  // The queue is not pumped after the reset, so `called` alone could miss a callback that was
  // posted but not yet run.
  EXPECT_EQ(queue.queued(), 0u);
  EXPECT_FALSE(called);
}

TEST_F(CurlHttpClientTest, SlowAnswersTimeOutAndLargeAnswersAreCutOff) {
  server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    response.set_content("late", "text/plain");
  });
  server.Get("/large", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(4096, 'x'), "text/plain");
  });
  test::LoopbackServer loopback(server);

  HttpRequest slow;
  slow.url = loopback.Url("/slow");
  // The handler sleeps 0.8 s, four times this timeout, which leaves room for a slow machine.
  slow.timeoutSeconds = 0.2;
  HttpRequest large;
  large.url = loopback.Url("/large");
  // This limit applies to a body kept in memory: 4096 bytes against 1000 allowed.
  large.maxBodyBytes = 1000;

  EXPECT_EQ(SendAndWait(slow).error, HttpError::Timeout);
  const HttpResponse cut = SendAndWait(large);
  EXPECT_EQ(cut.error, HttpError::TooLarge);
  EXPECT_FALSE(cut.ok());
}

TEST_F(CurlHttpClientTest, RefusedAddressesAnswerLaterWithoutContactingAnyone) {
  // One address for each kind of refusal: plain http to a host that is not loopback, another
  // scheme even though the host is loopback, and text that is no address.
  for (const char* url : {"http://example.com/", "ftp://127.0.0.1/", "garbage"}) {
    bool called = false;
    HttpResponse answer;
    HttpRequest request;
    request.url = url;
    client.Send(request, [&](const HttpResponse& response) {
      called = true;
      answer = response;
    });
    // Even a refusal known at once has to go through the queue, so a caller never sees its
    // callback run before Send returns.
    EXPECT_FALSE(called) << "answered inside Send";
    EXPECT_TRUE(queue.RunUntil([&] { return called; })) << url;
    EXPECT_EQ(answer.error, HttpError::RefusedUrl) << url;
    EXPECT_EQ(answer.status, 0);
  }
}

TEST(CurlHttpClientLifetimeTest, DestroyingTheClientDropsUnfinishedRequests) {
  test::TestPoster queue;
  httplib::Server server;
  std::mutex mutex;
  std::condition_variable changed;
  bool arrived = false;   // under mutex
  bool released = false;  // under mutex
  // The answer is held back until the client is gone.
  server.Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
    std::unique_lock lock(mutex);
    arrived = true;
    changed.notify_all();
    changed.wait(lock, [&] { return released; });
    response.set_content("late", "text/plain");
  });
  test::LoopbackServer loopback(server);
  bool called = false;
  {
    CurlHttpClient client(queue.poster());
    HttpRequest request;
    request.url = loopback.Url("/slow");
    client.Send(request, [&](const HttpResponse&) { called = true; });
    // Waiting for `arrived` makes sure the request is in flight when the client goes. The lock is
    // declared after the client, so it is released before the client's destructor runs.
    std::unique_lock lock(mutex);
    EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return arrived; }));
  }  // joins the client's worker: nothing can be posted after this
  {
    std::lock_guard lock(mutex);
    released = true;
  }
  // Wakes the handler, which has to return before LoopbackServer's destructor can finish.
  changed.notify_all();
  EXPECT_EQ(queue.queued(), 0u);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace rv
