#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdks/IAnalyticsBridge.h"

namespace rv {

// An analytics bridge for tests that records every call. Instance-identifier requests are only
// counted; the test answers them with a message when it wants. Main thread only.
class RecordingAnalyticsBridge final : public IAnalyticsBridge {
 public:
  struct LoggedEvent {
    std::string name;
    std::optional<AnalyticsParameters> parameters;
  };
  struct UserProperty {
    std::string name;
    std::string value;
  };

  void LogEvent(const std::string& name, const AnalyticsParameters* parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetConsent(bool granted) override { consents.push_back(granted); }
  void RequestAppInstanceId() override { ++appInstanceIdRequests; }

  // Names of the logged events, in order.
  std::vector<std::string> EventNames() const;
  // The last value set for the user property, if any.
  std::optional<std::string> LastUserProperty(const std::string& name) const;

  std::vector<LoggedEvent> events;
  std::vector<UserProperty> userProperties;
  std::vector<bool> consents;
  int appInstanceIdRequests = 0;
};

}  // namespace rv
