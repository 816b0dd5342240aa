#pragma once

#include <string>

#include "platform/sdks/IMoPubSdk.h"

namespace sdk {

// Builds the MoPub SDK configuration from the SDK parameters (Quokit::GetParameter): the log
// level from "MP_LOG_LEVEL" and every mediated network whose parameters are all set. A skipped
// network is logged with the names of its missing parameters, never with a value. Main thread.
class MoPubConfiguration {
 public:
  static rv::MoPubSdkConfiguration Build(const std::string& rewardedAdUnitId);
  static rv::MoPubLogLevel LogLevel(const std::string& text);
};

}  // namespace sdk
