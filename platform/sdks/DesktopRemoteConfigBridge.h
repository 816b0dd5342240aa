#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/IHttpClient.h"
#include "platform/net/MainThreadPoster.h"
#include "platform/sdks/IRemoteConfigBridge.h"

namespace rv {

struct DesktopRemoteConfigSettings {
  // A JSON object of key/value pairs: an http(s) address or a file path. Empty: every fetch
  // fails, as on a device that is offline.
  std::string source;
  // The bridge answers its start with a failure (a device where remote configuration cannot
  // start); fetches then fail too.
  bool startFails = false;
};

// Remote configuration on the desktop: each fetch reads the source and answers
// "ConfigJsonReceiver" with its text (or "OnFetchFailed"); within the minimum fetch interval of
// the last success it answers from the cached text. The text is checked by the receiver.
// Main thread only; answers are posted, never sent inside the call.
class DesktopRemoteConfigBridge final : public IRemoteConfigBridge {
 public:
  // `http` may be null for file sources. `now` gives real seconds (for the fetch interval).
  DesktopRemoteConfigBridge(DesktopRemoteConfigSettings settings, std::shared_ptr<IHttpClient> http,
                            MainThreadPoster poster, std::function<double()> now);

  void Initialize(int minimumFetchIntervalSeconds) override;
  void Fetch() override;
  std::vector<RemoteConfigEntry> GetRemoteConfigs() override { return {}; }

 private:
  bool IsAddress() const;
  void FetchFromAddress();
  void FetchFromFile();
  void Succeed(std::string text);
  void Post(const char* method, std::string argument = {});

  DesktopRemoteConfigSettings settings_;
  std::shared_ptr<IHttpClient> http_;
  MainThreadPoster poster_;
  std::function<double()> now_;
  int minimumFetchIntervalSeconds_ = 0;
  std::optional<std::string> cachedText_;
  std::shared_ptr<char> lifetime_ = std::make_shared<char>();  // HTTP answers test it
  double cachedAt_ = 0.0;
};

}  // namespace rv
