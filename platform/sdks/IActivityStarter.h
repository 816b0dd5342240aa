#pragma once

#include <string>

namespace rv {

// Starts an Android activity for an intent action from the current activity. Implementations
// release every native object they used, also when the start fails, and then report the
// failure by throwing std::runtime_error. Main thread only.
class IActivityStarter {
 public:
  static constexpr const char* kWifiSettingsAction = "android.settings.WIFI_SETTINGS";

  virtual ~IActivityStarter() = default;
  virtual void StartActivity(const std::string& intentAction) = 0;
};

}  // namespace rv
