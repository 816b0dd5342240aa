#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rv {

using FacebookEventValues = std::map<std::string, std::string>;

// The social SDK. Init's completion arrives later on the main thread, never inside Init.
// Main thread only.
class IFacebookSdk {
 public:
  virtual ~IFacebookSdk() = default;
  virtual bool IsInitialized() = 0;
  // True between Init and its completion.
  virtual bool IsInitializing() = 0;
  virtual void Init(const std::string& appId, const std::string& locale,
                    std::function<void()> done) = 0;
  // An empty list means no limited data use.
  virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                        int state) = 0;
  virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
  virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                           const FacebookEventValues& values) = 0;
};

}  // namespace rv
