/*
 * Follows a purchase from the reporter to the wire: the report is encrypted, posted through curl
 * to a loopback server and decrypted again with OpenSSL. The server's handler stores requests
 * under a mutex, while the test runs the poster's queue until the expected log line appears. Tests
 * that expect no upload install a fake client and check that it got no request; the last test
 * exercises the cipher without the fixture.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <thread>

#include "framework/utility/ThreadUtility.h"
#include "platform/android/AdvertisingIdentifier.h"
#include "platform/engine/World.h"
#include "platform/net/CurlHttpClient.h"
#include "sdk/SubscriptionCipher.h"
#include "sdk/SubscriptionReporter.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/platform/net/TestPoster.h"
#include "tests/sdk/SdkTestProcess.h"

namespace sdk {
namespace {

// Sixteen bytes, the key size of AES-128.
constexpr const char* kTestKey = "0123456789abcdef";

// EVP_DecodeBlock turns every 4 characters into 3 bytes and counts padding as zero bytes, so the
// '=' signs are taken off afterwards: 24 characters ending in "==" give 18 - 2 = 16 bytes, one AES
// block. Malformed text gives an empty result, which Decrypt then rejects.
std::vector<std::uint8_t> DecodeBase64(const std::string& text) {
  std::vector<std::uint8_t> bytes(text.size());
  const int length =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
  if (length < 0) return {};
  const auto padding = static_cast<std::size_t>(
      std::count(text.end() - std::min<std::size_t>(2, text.size()), text.end(), '='));
  bytes.resize(static_cast<std::size_t>(length) - padding);
  return bytes;
}

// Decrypts with a stock EVP context, as the server would; none when the padding is wrong.
std::optional<std::string> Decrypt(const std::vector<std::uint8_t>& cipherText,
                                   const std::string& key, const std::string& iv) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  // One block more than the input, the room EVP_DecryptUpdate may ask for.
  std::string plain(cipherText.size() + 16, '\0');
  int written = 0, last = 0;
  // The update holds back the last block until the final call has checked and stripped its
  // padding, so 16 bytes that encrypt 15 give written = 0 and last = 15. A failing step skips the
  // rest, and the context is freed either way.
  const bool ok =
      EVP_DecryptInit_ex(context, EVP_aes_128_cbc(), nullptr,
                         reinterpret_cast<const unsigned char*>(key.data()),
                         reinterpret_cast<const unsigned char*>(iv.data())) == 1 &&
      EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(plain.data()), &written,
                        cipherText.data(), static_cast<int>(cipherText.size())) == 1 &&
      EVP_DecryptFinal_ex(context, reinterpret_cast<unsigned char*>(plain.data()) + written,
                          &last) == 1;
  EVP_CIPHER_CTX_free(context);
  if (!ok) return std::nullopt;
  plain.resize(static_cast<std::size_t>(written + last));
  return plain;
}

// Counts what the reporter sends. Every send starts on the main thread, so the count after the
// answer and a few frames tells whether anything was sent again.
class CountingHttpClient final : public rv::IHttpClient {
 public:
  explicit CountingHttpClient(std::shared_ptr<rv::IHttpClient> inner) : inner_(std::move(inner)) {}
  void Send(rv::HttpRequest request, rv::HttpCallback callback) override {
    ++sends;
    inner_->Send(std::move(request), std::move(callback));
  }
  int sends = 0;

 private:
  std::shared_ptr<rv::IHttpClient> inner_;
};

class SubscriptionReporterTest : public test::SdkTestProcess {
 protected:
  // The order matters: the handler is registered before the server starts, the server's address is
  // known only once it runs, and the environment and the counting client are in place before the
  // reporter is created.
  SubscriptionReporterTest() {
    Halvora::Utility::ThreadUtility::SetMainThreadId();
    setenv("RV_SECRETS_FILE", "/nonexistent/rizuvizer-test-secrets.json", 1);
    setenv("RV_SUBSCRIPTION_AES_KEY", kTestKey, 1);
    server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex);
      requests.push_back(request);
      response.status = answerStatus;
    });
    loopback.emplace(server);
    setenv("RV_SUBSCRIPTION_SERVER_URL", (loopback->Url() + "/").c_str(), 1);
    SdkPlatformServices withCurl = services;
    withCurl.http = counting;
    SdkPlatform::Install(withCurl);
    Quokit& facade = StartFacade(test::Plist("<key>appId</key><string>app.rizuvizer</string>"));
    reporter = &AddChild<SubscriptionReporter>(facade, SubscriptionReporter::kObjectName);
  }
  ~SubscriptionReporterTest() override {
    // Goes first because the handler uses the mutex and the request list, which are declared after
    // the server and would otherwise be destroyed before it.
    loopback.reset();
    for (const char* name :
         {"RV_SECRETS_FILE", "RV_SUBSCRIPTION_AES_KEY", "RV_SUBSCRIPTION_SERVER_URL"})
      unsetenv(name);
  }
  std::size_t RequestCount() {
    std::lock_guard lock(mutex);
    return requests.size();
  }
  void ReportAndWaitForTheLog(const char* logFragment) {
    // Counting from the lines already logged makes a second report with the same fragment wait for
    // its own line. Both channels count, so the same wait serves successes and failures.
    const int before = world.console.Count(rv::LogChannel::Info, logFragment) +
                       world.console.Count(rv::LogChannel::Error, logFragment);
    reporter->TrackSubscription(purchase);
    EXPECT_TRUE(queue.RunUntil([&] {
      return world.console.Count(rv::LogChannel::Info, logFragment) +
                 world.console.Count(rv::LogChannel::Error, logFragment) >
             before;
    }));
  }

  rv::StorePurchase purchase{
      rv::ProductType::Subscription, "premium", "com.game.premium", "4.99", "EUR", "{}", "GPA.1"};
  httplib::Server server;
  std::optional<rv::test::LoopbackServer> loopback;
  std::mutex mutex;
  std::vector<httplib::Request> requests;
  int answerStatus = 200;
  rv::test::TestPoster queue;
  // Built from the queue above and handed to the counting client below, so these three members
  // must keep their order.
  std::shared_ptr<rv::CurlHttpClient> curl = std::make_shared<rv::CurlHttpClient>(queue.poster());
  std::shared_ptr<CountingHttpClient> counting = std::make_shared<CountingHttpClient>(curl);
  SubscriptionReporter* reporter = nullptr;
};

TEST_F(SubscriptionReporterTest, TheServerDecryptsTheReportInItsMemberOrder) {
  ReportAndWaitForTheLog("subscription reported");
  ReportAndWaitForTheLog("subscription reported");
  ASSERT_EQ(RequestCount(), 2u);
  const httplib::Request& request = requests[0];
  EXPECT_EQ(request.path, "/subscription_tracking/android/initialize_event");
  EXPECT_EQ(request.get_header_value("Accept"), "application/json");
  EXPECT_EQ(request.get_header_value("Content-Type"), "application/json");
  EXPECT_EQ(world->prefs().GetString("jsonData"), requests[1].body)
      << "the last body stays readable";

  // Matched as text because parsing would lose the member order.
  const std::regex layout(
      R"(^\{"app_id":"app\.rizuvizer","data":"[A-Za-z0-9+/=]+","salt":"[a-z]{16}"\}$)");
  EXPECT_TRUE(std::regex_match(request.body, layout)) << request.body;
  const auto body = nlohmann::json::parse(request.body);
  const std::string salt = body["salt"];
  // The salt sent with the report is also the IV of its encryption.
  const auto plain = Decrypt(DecodeBase64(body["data"]), kTestKey, salt);
  ASSERT_TRUE(plain);
  EXPECT_EQ(
      *plain,
      R"({"appsflyer_id":"fake-appsflyer-id","idfa":"00000000-0000-0000-0000-000000000000",)"
      R"("transaction_id":"GPA.1","value":"4.99","name":"premium","currency":"EUR","server_version":"1.0"})");

  // The same purchase encrypted under a new salt must not repeat the earlier cipher text.
  const auto second = nlohmann::json::parse(requests[1].body);
  EXPECT_NE(second["salt"], body["salt"]);
  EXPECT_NE(second["data"], body["data"]);
}

TEST_F(SubscriptionReporterTest, AFailedUploadIsLoggedOnceAndNotRetried) {
  answerStatus = 500;
  ReportAndWaitForTheLog("subscription report error 500");
  world.Tick(1.0, 5);  // a retry would be sent from the answer or from a later frame
  // The client's count would also show a retry that has not reached the server yet.
  EXPECT_EQ(counting->sends, 1);
  EXPECT_EQ(RequestCount(), 1u);
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "subscription report error 500"), 1);
}

TEST_F(SubscriptionReporterTest, WithoutAUsableKeyNothingIsSentAndTheKeyIsNeverLogged) {
  auto fake = std::make_shared<rv::FakeHttpClient>();
  SdkPlatformServices withFake = services;
  withFake.http = fake;
  SdkPlatform::Install(withFake);
  // No variable at all, then 13 and 17 characters, on either side of the 16 that AES-128 takes.
  for (const char* key : {"", "short-key-abc", "0123456789abcdef0"}) {
    world.console.Clear();
    if (*key == '\0') {
      unsetenv("RV_SUBSCRIPTION_AES_KEY");
    } else {
      setenv("RV_SUBSCRIPTION_AES_KEY", key, 1);
    }
    reporter->TrackSubscription(purchase);
    EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "error while encrypting: "), 1) << key;
    for (const rv::ConsoleMessage& message : world.console.messages()) {
      // An empty fragment is found in every text, so the search makes sense only for a real key.
      if (*key != '\0') {
        EXPECT_EQ(message.text.find(key), std::string::npos) << message.text;
      }
    }
  }
  EXPECT_TRUE(fake->requests().empty());
}

// Accepts the request but drops the callback, so the answer never comes.
class SilentAdvertisingIdentifier final : public rv::IAdvertisingIdentifierRequest {
 public:
  bool RequestAdvertisingIdentifier(rv::AdvertisingIdentifierCallback) override { return true; }
};

TEST_F(SubscriptionReporterTest, NoAdvertisingIdentifierAnswerMeansNoReport) {
  auto fake = std::make_shared<rv::FakeHttpClient>();
  SdkPlatformServices withFake = services;
  withFake.http = fake;
  SdkPlatform::Install(withFake);
  SilentAdvertisingIdentifier silent;
  // The installed pointer refers to a local object, so the previous one is put back before the
  // test ends.
  rv::IAdvertisingIdentifierRequest* previous = rv::InstallAdvertisingIdentifierRequest(&silent);
  reporter->TrackSubscription(purchase);
  world.Tick(1.0, 3);
  rv::InstallAdvertisingIdentifierRequest(previous);
  EXPECT_TRUE(fake->requests().empty());
}

TEST(SubscriptionCipherTest, PaddingLineBreaksAndSalt) {
  const std::string iv = "abcdefghijklmnop";
  // The lengths sit around block limits: 15 bytes fill up to 16, while 16 need a whole extra block
  // and give 32. The 200 bytes become 208, or 280 Base64 characters, long enough for an encoder
  // that wraps its lines to show a break.
  for (const std::size_t length :
       {std::size_t{0}, std::size_t{15}, std::size_t{16}, std::size_t{48}, std::size_t{200}}) {
    const std::string plain(length, 'p');
    const CipherResult result = SubscriptionCipher::Encrypt(kTestKey, iv, plain);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.cipherText.size(), (length / 16 + 1) * 16) << "PKCS#7 always adds padding";
    const std::string text = SubscriptionCipher::EncodeBase64(result.cipherText);
    EXPECT_EQ(text.find('\n'), std::string::npos) << length;
    EXPECT_EQ(Decrypt(DecodeBase64(text), kTestKey, iv), plain) << length;
  }
  for (int i = 0; i < 50; ++i) {
    const std::string salt = SubscriptionCipher::MakeSalt();
    EXPECT_TRUE(std::regex_match(salt, std::regex("[a-z]{16}"))) << salt;
  }
}

}  // namespace
}  // namespace sdk
