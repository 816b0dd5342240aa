#pragma once

#include <string>
#include <vector>

namespace rv {

struct RemoteConfigEntry {
  std::string key;
  std::string value;
  bool operator==(const RemoteConfigEntry&) const = default;
};

// The native remote-configuration bridge. It answers later, with messages to the scene object
// named kReceiverObject (method names below). Main thread only.
class IRemoteConfigBridge {
 public:
  static constexpr const char* kReceiverObject = "FirebaseRemoteConfig";
  static constexpr const char* kOnInitializeSucceeded = "OnInitializeSucceeded";
  static constexpr const char* kConfigInitialized = "ConfigInitialized";
  static constexpr const char* kOnInitializeFailed = "OnInitializeFailed";
  static constexpr const char* kOnFetchFailed = "OnFetchFailed";
  static constexpr const char* kConfigLoadFailed = "ConfigLoadFailed";
  static constexpr const char* kOnFetchSucceeded = "OnFetchSucceeded";
  static constexpr const char* kConfigJsonReceiver = "ConfigJsonReceiver";

  virtual ~IRemoteConfigBridge() = default;
  // A fetch within this many seconds of the last successful one may answer from a cache.
  virtual void Initialize(int minimumFetchIntervalSeconds) = 0;
  virtual void Fetch() = 0;
  // The values of the last successful fetch, for the answer "OnFetchSucceeded". May throw when
  // the native side fails while the list is read.
  virtual std::vector<RemoteConfigEntry> GetRemoteConfigs() = 0;
};

}  // namespace rv
