#pragma once

#include <optional>
#include <string>

#include "platform/sdks/AnalyticsValue.h"

namespace sdk {

// The static bridge to the native analytics class. On Huawei-only devices the native calls for
// events, properties and consent are skipped (a once-only event is still marked as recorded);
// without an analytics bridge every call only does its bookkeeping. Main thread only.
class FirebaseBinding {
 public:
  static constexpr const char* kNativeClass = "com.tarvik.sdk.firebase.core.Analytics";

  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const rv::AnalyticsParameters& parameters);
  // Logs the event the first time per installation: the preference "event_<name>_tracked" is
  // set to 1 first, then the event is sent.
  static void LogEventOnce(const std::string& name);
  static void SetProperty(const std::string& name, const std::string& value);
  static void SetConsent(bool granted);
  // The answer arrives later as "AppInstanceIdReceived" on "FirebaseManager" (every device).
  static void RequestAppInstanceId();
  static std::optional<std::string> GetAppInstanceId();

  // Nothing to do on this platform.
  static void ManualRegisterNotification() {}
  static void InitializeConfig() {}
  static void FetchConfig() {}
};

}  // namespace sdk
