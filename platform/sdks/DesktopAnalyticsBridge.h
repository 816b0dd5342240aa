#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/net/MainThreadPoster.h"
#include "platform/sdks/IAnalyticsBridge.h"

namespace rv {

// Analytics on the desktop: every event, user property and consent change is appended as one
// JSON line to the file (analytics.jsonl in the data folder), so a developer can read what the
// game reports. The application-instance identifier is a fixed text, answered through the
// poster. A file that cannot be written gives one console warning. Main thread only.
class DesktopAnalyticsBridge final : public IAnalyticsBridge {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  DesktopAnalyticsBridge(std::filesystem::path file, MainThreadPoster poster,
                         std::string appInstanceId = "desktop-app-instance");

  void LogEvent(const std::string& name, const AnalyticsParameters* parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetConsent(bool granted) override;
  void RequestAppInstanceId() override;

 private:
  void Append(const nlohmann::ordered_json& line);

  std::filesystem::path file_;
  MainThreadPoster poster_;
  std::string appInstanceId_;
  bool reportedWriteFailure_ = false;
};

}  // namespace rv
