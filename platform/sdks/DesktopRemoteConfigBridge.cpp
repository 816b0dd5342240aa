/*
 * Reads a configuration text from a web address or a file and passes it, or a failure, to the
 * receiver object as a native message. Fetch tests a start set to fail, then the cache, then an
 * empty source, before it reads anything. Both readers hand good text to Succeed, which renews the
 * cache; a failed read leaves the older text and its time in place.
 */
#include "platform/sdks/DesktopRemoteConfigBridge.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/engine/Console.h"
#include "platform/sdks/NativeMessages.h"

namespace rv {
namespace {

// One line for each failed fetch of a configured source; the address itself is a setting and
// stays out of the log.
void ReportFailure(const std::string& reason) {
  Console::Warning("Remote configuration was not fetched: " + reason +
                   "; the values stay as they were.");
}

// The status is used only when the request itself had no error; a 404 answer gives "the server
// answered HTTP status 404".
std::string AnswerFailure(const HttpResponse& response) {
  if (response.error != HttpError::None) return "the request failed (" + response.errorText + ")";
  return "the server answered HTTP status " + std::to_string(response.status);
}

}  // namespace

DesktopRemoteConfigBridge::DesktopRemoteConfigBridge(DesktopRemoteConfigSettings settings,
                                                     std::shared_ptr<IHttpClient> http,
                                                     MainThreadPoster poster,
                                                     std::function<double()> now)
    : settings_(std::move(settings)),
      http_(http),
      poster_(std::move(poster)),
      now_(std::move(now)) {}

// The interval is kept even when the start fails. Starting fetches nothing.
void DesktopRemoteConfigBridge::Initialize(int minimumFetchIntervalSeconds) {
  minimumFetchIntervalSeconds_ = minimumFetchIntervalSeconds;
  if (settings_.startFails) {
    Console::Warning("Remote configuration did not start on this device; the local values apply.");
    Post(kOnInitializeFailed);
    return;
  }
  Post(kOnInitializeSucceeded);
}

void DesktopRemoteConfigBridge::Fetch() {
  if (settings_.startFails) {
    Post(kOnFetchFailed);
    return;
  }
  // The text test comes first, as cachedAt_ means nothing before a success. With an interval of
  // 3600 and a success at 100, a fetch at 3699 uses the cache and one at 3700 reads again.
  if (cachedText_ && now_() - cachedAt_ < minimumFetchIntervalSeconds_) {
    Post(kConfigJsonReceiver, *cachedText_);
  } else if (settings_.source.empty()) {
    Post(kOnFetchFailed);
  } else if (IsAddress()) {
    FetchFromAddress();
  } else {
    FetchFromFile();
  }
}

// rfind with position 0 matches only at the start, so it is a prefix test; other text counts as a
// file path.
bool DesktopRemoteConfigBridge::IsAddress() const {
  return settings_.source.rfind("http://", 0) == 0 || settings_.source.rfind("https://", 0) == 0;
}

void DesktopRemoteConfigBridge::FetchFromAddress() {
  if (http_ == nullptr) {
    ReportFailure("there is no HTTP client for an address");
    Post(kOnFetchFailed);
    return;
  }
  // The answer comes on the main thread, later than this call.
  HttpRequest request;
  request.url = settings_.source;
  http_->Send(std::move(request),
              [this, alive = std::weak_ptr<char>(lifetime_)](const HttpResponse& response) {
                // The answer can outlive the bridge, so this test must precede any use of its
                // members.
                if (alive.expired()) return;
                if (response.ok()) {
                  Succeed(response.body);
                  // Sent directly, since this callback already runs after Fetch has returned.
                  NativeMessages::Send({kReceiverObject, kConfigJsonReceiver, *cachedText_});
                } else {
                  ReportFailure(AnswerFailure(response));
                  NativeMessages::Send({kReceiverObject, kOnFetchFailed, {}});
                }
              });
}

void DesktopRemoteConfigBridge::FetchFromFile() {
  std::ifstream file(settings_.source, std::ios::binary);
  // Saved at once, because later library calls may change errno.
  const int openError = errno;
  std::ostringstream text;
  if (file) text << file.rdbuf();
  if (!file || file.bad()) {
    ReportFailure("the file \"" + settings_.source + "\" cannot be read (" +
                  std::strerror(file ? EIO : openError) + ")");
    Post(kOnFetchFailed);
    return;
  }
  // An empty file that opens counts as a success with empty text.
  Succeed(text.str());
  Post(kConfigJsonReceiver, *cachedText_);
}

void DesktopRemoteConfigBridge::Succeed(std::string text) {
  cachedText_ = std::move(text);
  cachedAt_ = now_();
}

void DesktopRemoteConfigBridge::Post(const char* method, std::string argument) {
  // The lambda owns the whole message and does not capture the bridge, so it may run after the
  // bridge is gone.
  poster_([message = NativeMessage{kReceiverObject, method, std::move(argument)}] {
    NativeMessages::Send(message);
  });
}

}  // namespace rv
