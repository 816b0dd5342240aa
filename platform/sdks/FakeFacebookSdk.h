#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdks/IFacebookSdk.h"

namespace rv {

// A social SDK for tests: records every call; Init completes only when the test calls
// CompleteInit. Main thread only.
class FakeFacebookSdk final : public IFacebookSdk {
 public:
  struct AppEvent {
    std::string name;
    std::optional<double> valueToSum;
    FacebookEventValues values;
  };

  bool IsInitialized() override { return initialized; }
  bool IsInitializing() override { return static_cast<bool>(pendingInit_); }
  void Init(const std::string& appId, const std::string& locale,
            std::function<void()> done) override {
    initAppIds.push_back(appId);
    lastLocale = locale;
    pendingInit_ = done ? std::move(done) : [] {};
  }
  void SetDataProcessingOptions(const std::vector<std::string>& options, int, int) override {
    dataProcessingOptions.push_back(options);
  }
  void SetAdvertiserTrackingEnabled(bool enabled) override {
    advertiserTracking.push_back(enabled);
  }
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const FacebookEventValues& values) override {
    appEvents.push_back({name, valueToSum, values});
  }

  // Finishes the pending Init: the SDK reads initialised, then the completion runs.
  void CompleteInit() {
    auto done = std::exchange(pendingInit_, {});
    initialized = true;
    if (done) done();
  }

  bool initialized = false;
  std::vector<std::string> initAppIds;
  std::string lastLocale;
  std::vector<std::vector<std::string>> dataProcessingOptions;
  std::vector<bool> advertiserTracking;
  std::vector<AppEvent> appEvents;

 private:
  std::function<void()> pendingInit_;
};

}  // namespace rv
