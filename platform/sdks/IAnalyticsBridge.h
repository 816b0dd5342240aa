#pragma once

#include <string>

#include "platform/sdks/AnalyticsValue.h"

namespace rv {

// The native analytics bridge. The application-instance identifier comes back later as the
// message kAppInstanceIdMethod to the object kAppInstanceIdReceiver. Main thread only.
class IAnalyticsBridge {
 public:
  static constexpr const char* kAppInstanceIdReceiver = "FirebaseManager";
  static constexpr const char* kAppInstanceIdMethod = "AppInstanceIdReceived";

  virtual ~IAnalyticsBridge() = default;
  // `parameters` may be null (an event without parameters).
  virtual void LogEvent(const std::string& name, const AnalyticsParameters* parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetConsent(bool granted) = 0;
  virtual void RequestAppInstanceId() = 0;
};

}  // namespace rv
