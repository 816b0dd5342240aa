/*
 * Appends calls to plain vectors in call order and answers queries by scanning them, so earlier
 * entries are not overwritten.
 */
#include "platform/sdks/RecordingAnalyticsBridge.h"

namespace rv {

void RecordingAnalyticsBridge::LogEvent(const std::string& name,
                                        const AnalyticsParameters* parameters) {
  // A null pointer becomes nullopt, which keeps "no parameters" distinct from an empty set.
  events.push_back({name, parameters ? std::optional(*parameters) : std::nullopt});
}

void RecordingAnalyticsBridge::SetUserProperty(const std::string& name, const std::string& value) {
  userProperties.push_back({name, value});
}

std::vector<std::string> RecordingAnalyticsBridge::EventNames() const {
  std::vector<std::string> names;
  for (const LoggedEvent& event : events) names.push_back(event.name);
  return names;
}

std::optional<std::string> RecordingAnalyticsBridge::LastUserProperty(
    const std::string& name) const {
  // Searching from the back finds the newest entry: after values 1 and 2 for one name, it returns
  // 2.
  for (auto it = userProperties.rbegin(); it != userProperties.rend(); ++it) {
    if (it->name == name) return it->value;
  }
  return std::nullopt;
}

}  // namespace rv
