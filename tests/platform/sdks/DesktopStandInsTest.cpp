/*
 * Checks desktop versions of remote config, analytics and attribution by what they leave behind:
 * messages at a named game object, lines in a file and console warnings. Remote config read from a
 * file answers through the fixture's queue and not inside the call, so a test has to run the queue
 * before it looks at the recorder. Cache time is a number the test sets, and files go to a
 * per-process folder that the fixture removes. HTTP is either a scripted client or a real one
 * talking to a loopback server.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/sdks/DesktopAnalyticsBridge.h"
#include "platform/sdks/DesktopAttributionSdk.h"
#include "platform/sdks/DesktopRemoteConfigBridge.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/platform/net/TestPoster.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

// Records the messages it receives under the given method names.
class MessageRecorder final : public Component {
 public:
  // One handler is registered per name. The lambda copies the name, since the parameter's strings
  // are gone once the constructor returns.
  explicit MessageRecorder(std::vector<std::string> methods) {
    for (const std::string& method : methods) {
      RegisterMessage(method, [this, method](const MessageArg& argument) {
        received.push_back({method, argument});
      });
    }
  }
  std::vector<std::pair<std::string, std::string>> received;
};

const std::vector<std::string> kRemoteConfigMethods{IRemoteConfigBridge::kOnInitializeSucceeded,
                                                    IRemoteConfigBridge::kOnFetchFailed,
                                                    IRemoteConfigBridge::kConfigJsonReceiver};

class DesktopStandInsTest : public ::testing::Test {
 protected:
  DesktopStandInsTest() { std::filesystem::create_directories(folder); }
  ~DesktopStandInsTest() override { std::filesystem::remove_all(folder); }

  MessageRecorder& Receiver(const char* name, std::vector<std::string> methods) {
    return world->CreateGameObject(name).AddComponent<MessageRecorder>(std::move(methods));
  }
  void Deliver() {
    queue.RunUntil([this] { return queue.queued() == 0; });
  }
  // The temporary stream closes at the end of the statement, so the text, which replaces the old
  // one, is in the file before the next fetch.
  void WriteFile(const std::string& text) { std::ofstream(configFile) << text; }

  test::TestWorld world;
  test::TestPoster queue;
  double now = 0.0;
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("rv-sdks-test-" + std::to_string(::getpid()));
  std::filesystem::path configFile = folder / "remote.json";
};

TEST_F(DesktopStandInsTest, RemoteConfigFromFileAnswersLaterAndFromCacheWithinTheInterval) {
  MessageRecorder& receiver = Receiver(IRemoteConfigBridge::kReceiverObject, kRemoteConfigMethods);
  WriteFile(R"({"a":"1"})");
  DesktopRemoteConfigBridge bridge({configFile.string()}, nullptr, queue.poster(),
                                   [this] { return now; });

  bridge.Initialize(3600);
  bridge.Fetch();
  EXPECT_TRUE(receiver.received.empty()) << "answered inside the call";
  Deliver();
  WriteFile(R"({"a":"2"})");
  // The first fetch was answered at 0 with an interval of 3600 seconds. At 3599 the cached value 1
  // is still given although the file says 2, and at 3601 the file is read again.
  now = 3599.0;
  bridge.Fetch();
  Deliver();
  now = 3601.0;
  bridge.Fetch();
  Deliver();

  using Message = std::pair<std::string, std::string>;
  EXPECT_EQ(receiver.received, (std::vector<Message>{{"OnInitializeSucceeded", ""},
                                                     {"ConfigJsonReceiver", R"({"a":"1"})"},
                                                     {"ConfigJsonReceiver", R"({"a":"1"})"},
                                                     {"ConfigJsonReceiver", R"({"a":"2"})"}}));
}

// Each failed fetch of a configured source answers "OnFetchFailed" and prints one warning with
// its reason, never the address; a source that is not set fails quietly (nothing configured).
TEST_F(DesktopStandInsTest, RemoteConfigFailuresAnswerFailedAndSayWhyOnce) {
  httplib::Server server;
  server.Get("/missing",
             [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
  // Promises 100 bytes and ends without sending one, so the client sees a broken transfer rather
  // than an error status.
  server.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(100, "application/json",
                                  [](std::size_t, std::size_t, httplib::DataSink&) {
                                    return false;  // hangs up before the body
                                  });
  });
  test::LoopbackServer loopback(server);
  std::string tlsAddress = loopback.Url("/values.json");
  tlsAddress.replace(0, 4, "https");  // a TLS handshake with a plain HTTP server
  auto http = std::make_shared<CurlHttpClient>(queue.poster());
  struct Case {
    std::string source;
    const char* reason;  // empty: no line at all
  };
  const Case cases[] = {
      {"", ""},
      {(folder / "none.json").string(), "cannot be read (No such file or directory)"},
      {loopback.Url("/missing"), "the server answered HTTP status 404"},
      {loopback.Url("/cut"), "the request failed ("},
      {tlsAddress, "the request failed ("},
  };
  MessageRecorder& receiver = Receiver(IRemoteConfigBridge::kReceiverObject, kRemoteConfigMethods);
  for (const Case& c : cases) {
    receiver.received.clear();
    world.console.Clear();
    // A new bridge for each case keeps one source's state from reaching the next, while the
    // recorder and the console are cleared by hand.
    DesktopRemoteConfigBridge bridge({c.source}, http, queue.poster(), [] { return 0.0; });
    bridge.Fetch();
    // The loopback cases do real network work, so the queue runs until an answer is there and not
    // merely until it is empty, which it may be while a request is in flight.
    ASSERT_TRUE(queue.RunUntil([&] { return !receiver.received.empty(); })) << c.source;
    EXPECT_EQ(receiver.received[0].first, "OnFetchFailed") << c.source;
    const auto warnings = world.console.messages();
    if (*c.reason == '\0') {
      EXPECT_TRUE(warnings.empty()) << c.source;
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u) << c.source;
    EXPECT_EQ(warnings[0].channel, LogChannel::Warning) << c.source;
    EXPECT_NE(warnings[0].text.find(c.reason), std::string::npos) << warnings[0].text;
    // Searching backwards from position 0 tests for a prefix, so the address check covers the
    // loopback sources and leaves out the file path.
    if (c.source.rfind("http", 0) == 0) {
      EXPECT_EQ(warnings[0].text.find("127.0.0.1"), std::string::npos) << warnings[0].text;
    }
  }
}

TEST_F(DesktopStandInsTest, RemoteConfigFromAnAddressPassesTheBodyOrFails) {
  MessageRecorder& receiver = Receiver(IRemoteConfigBridge::kReceiverObject, kRemoteConfigMethods);
  auto http = std::make_shared<FakeHttpClient>();
  DesktopRemoteConfigBridge bridge({"https://config.example/values.json"}, http, queue.poster(),
                                   [] { return 0.0; });

  bridge.Fetch();
  ASSERT_EQ(http->requests().size(), 1u);
  EXPECT_EQ(http->requests()[0].url, "https://config.example/values.json");
  HttpResponse ok;
  ok.status = 200;
  ok.body = R"({"k":true})";
  http->AnswerNext(ok);
  // An interval of zero makes the next Fetch send a request even though a body has just arrived.
  // With a cached answer there would be no request for the second AnswerNext to fail.
  bridge.Initialize(0);  // no cache from now on
  Deliver();
  bridge.Fetch();
  HttpResponse down;
  down.error = HttpError::Network;
  http->AnswerNext(down);

  // Three messages: the body, the answer to Initialize and the failure. No Deliver follows the
  // last AnswerNext, so the failure must arrive from within that call.
  ASSERT_EQ(receiver.received.size(), 3u);
  EXPECT_EQ(receiver.received[0],
            (std::pair<std::string, std::string>{"ConfigJsonReceiver", R"({"k":true})"}));
  EXPECT_EQ(receiver.received[2].first, "OnFetchFailed");
}

TEST_F(DesktopStandInsTest, AnalyticsLinesAreReadableJson) {
  const auto file = folder / DesktopAnalyticsBridge::kFileName;
  DesktopAnalyticsBridge bridge(file, queue.poster());
  const AnalyticsParameters parameters{
      {"ad_type", std::string("rewarded")}, {"count", 3}, {"ratio", 0.5}};
  bridge.LogEvent("ad", &parameters);
  bridge.LogEvent("no_tablet", nullptr);
  bridge.SetUserProperty("ad_network", "organic");

  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  // The bridge is still alive while its file is read, so each line has to be written out by the
  // time the logging call returns. Every line is parsed alone, and a malformed one throws and
  // fails the test.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(
      lines[0],
      nlohmann::json::parse(
          R"({"kind":"event","name":"ad","parameters":{"ad_type":"rewarded","count":3,"ratio":0.5}})"));
  EXPECT_FALSE(lines[1].contains("parameters"));
  EXPECT_EQ(lines[2], nlohmann::json::parse(
                          R"({"kind":"user_property","name":"ad_network","value":"organic"})"));
}

TEST_F(DesktopStandInsTest, AttributionAnswersAsTheSettingSays) {
  struct Case {
    const char* setting;
    const char* method;  // null: no answer
    const char* data;
  };
  // The part of a setting after the colon becomes the media source: non-organic:xyz reports xyz.
  const Case cases[] = {
      {"organic", "onConversionDataSuccess", R"({"af_status":"Organic"})"},
      {"non-organic:xyz", "onConversionDataSuccess",
       R"({"af_status":"Non-organic","media_source":"xyz"})"},
      {"failure", "onConversionDataFail", nullptr},
      {"never", nullptr, nullptr},
  };
  MessageRecorder& receiver =
      Receiver("AppsFlyerProvider", {"onConversionDataSuccess", "onConversionDataFail"});
  for (const Case& c : cases) {
    receiver.received.clear();
    DesktopAttributionSdk sdk(DesktopAttributionSettings::Parse(c.setting), queue.poster());
    // The third argument names the object that gets the answer, so it must match the receiver made
    // above.
    sdk.InitSdk("key", "app", "AppsFlyerProvider");
    sdk.StartSdk();
    Deliver();
    if (c.method == nullptr) {
      EXPECT_TRUE(receiver.received.empty()) << c.setting;
      continue;
    }
    ASSERT_EQ(receiver.received.size(), 1u) << c.setting;
    EXPECT_EQ(receiver.received[0].first, c.method);
    // The failure case has no expected data, so only its method name is checked.
    if (c.data) {
      EXPECT_EQ(nlohmann::json::parse(receiver.received[0].second), nlohmann::json::parse(c.data));
    }
  }
}

}  // namespace
}  // namespace rv
