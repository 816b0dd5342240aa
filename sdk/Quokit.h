#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/sdks/AnalyticsValue.h"
#include "sdk/LocalConfiguration.h"

namespace rv {
class World;
}

namespace sdk {

// The game SDK's facade: one process-wide component on the persistent object "Quokit". This
// class holds the local configuration and answers the parameter lookups that every SDK part
// uses, and passes analytics and crash-reporting calls on. All entry points are static and run
// on the main thread; once the facade object is destroyed they do nothing and answer empty text.
class Quokit final : public rv::Component {
 public:
  static constexpr const char* kObjectName = "Quokit";

  Quokit() = default;

  // Creates the persistent facade object, records it as the instance and loads the local
  // configuration. Answers the existing instance when there is one and none once destroyed.
  static Quokit* CreateInstance(rv::World& world);
  // The instance, or none (never created, or destroyed). Does not create one.
  static Quokit* Instance();
  static bool WasDestroyed();

  // The remote value unless it is empty, else the local value, else empty text.
  static std::string GetParameter(std::string_view key);
  // The local value's text; empty when destroyed, without configuration or without the key.
  static std::string GetLocalParameter(std::string_view key);
  // For the flags read with an existence test.
  static bool HasLocalParameter(std::string_view key);
  // A local value that must exist: empty text and one error naming the key (never a value)
  // when it does not.
  static std::string GetRequiredLocalParameter(std::string_view key);
  static std::string GetRemoteParameter(std::string_view key);
  static std::string GetAppId();

  static void SendEvent(const std::string& name);
  static void SendEvent(const std::string& name, const rv::AnalyticsParameters& parameters);
  static void SetProperty(const std::string& name, const std::string& value);
  static void RegisterNotification();

  static void CrashlyticsSetCustomKey(const std::string& key, const std::string& value);
  static void CrashlyticsSetCustomKey(const std::string& key, std::int32_t value);
  static void CrashlyticsSetCustomKey(const std::string& key, float value);
  static void CrashlyticsSetCustomKey(const std::string& key, bool value);
  static void CrashlyticsLogMessage(const std::string& message);
  static void CrashlyticsSetUserId(const std::string& id);
  static void CrashlyticsLogException(const std::exception& exception);
  static void SetCrashlyticsCollectionEnabled(bool enabled);

  const LocalConfiguration& configuration() const { return configuration_; }
  void SetConfiguration(LocalConfiguration configuration) { configuration_ = std::move(configuration); }

  void OnDestroy() override;

  // Forgets the instance and the destroyed flag (tests start a fresh "process").
  static void ResetProcessStateForTesting();

 private:
  LocalConfiguration configuration_;
};

}  // namespace sdk
