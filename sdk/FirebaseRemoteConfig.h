#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "sdk/RemoteConfigJson.h"

namespace sdk {

// Remote configuration: a flat map of texts from the native remote-configuration bridge. Lives
// on the facade's child "FirebaseRemoteConfig", the object the bridge sends its answers to.
//
// Every fetch ends in exactly one of the fetch events: a success replaces the whole map, a
// failure keeps the values of the last success. Answers that cannot be read (a list that fails
// half-way, JSON that is malformed or not an object) count as failures and leave the map as it
// was. A missing bridge class is reported as a failed fetch one frame later, so that waiters on
// the first fetch are released. Huawei-only devices make no bridge call and raise nothing.
// Main thread only.
class FirebaseRemoteConfig final : public rv::Component {
 public:
  static constexpr const char* kObjectName = "FirebaseRemoteConfig";
  static constexpr const char* kBridgeClass =
      "com.tarvik.sdk.firebaseremoteconfig.NativeFirebaseRemoteConfig";
  static constexpr int kMinimumFetchIntervalSeconds = 3600;

  FirebaseRemoteConfig();

  // Marks initialisation as requested and initialises the bridge.
  static void Initialize();
  static void FetchFirebaseRemoteConfig();
  void FetchRemoteConfig() { FetchFirebaseRemoteConfig(); }

  // The remote value, or empty text (no instance, no fetch yet, no such key).
  static std::string GetValueForKey(std::string_view key);

  static bool FirebaseConfigInitialized();
  static bool FirebaseConfigReady();    // a fetch has succeeded
  static bool FirebaseConfigFetched();  // a fetch has ended, successfully or not

  static rv::Event<>& FirebaseRemoteConfigInitializedSuccessfulEvent();
  // Never raised: an initialisation failure is reported as a failed fetch.
  static rv::Event<>& FirebaseRemoteConfigInitializedFailEvent();
  static rv::Event<>& FirebaseRemoteConfigFetchedSuccessfulEvent();
  static rv::Event<>& FirebaseRemoteConfigFetchedFailEvent();

  static FirebaseRemoteConfig* instance();
  const RemoteConfigValues& remoteConfigs() const { return remoteConfigs_; }

  void Awake() override;

 private:
  void RegisterBridgeMessages();
  void ReadValuesFromBridge();
  void ReadValuesFromJson(const std::string& text);
  static void FetchSucceeded();
  static void FetchFailed();
  static rv::Routine FailFetchNextFrame();

  RemoteConfigValues remoteConfigs_;
};

}  // namespace sdk
