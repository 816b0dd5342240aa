#pragma once

#include "platform/net/MainThreadPoster.h"
#include "platform/sdks/IFacebookSdk.h"

namespace rv {

// The social SDK of the desktop program: writes each call on the engine console (the
// application id is not written) and completes Init through the poster. Main thread only.
class DesktopFacebookSdk final : public IFacebookSdk {
 public:
  explicit DesktopFacebookSdk(MainThreadPoster poster) : poster_(std::move(poster)) {}

  bool IsInitialized() override { return initialized_; }
  bool IsInitializing() override { return initializing_; }
  void Init(const std::string& appId, const std::string& locale,
            std::function<void()> done) override;
  void SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                int state) override;
  void SetAdvertiserTrackingEnabled(bool enabled) override;
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const FacebookEventValues& values) override;

 private:
  MainThreadPoster poster_;
  bool initialized_ = false;
  bool initializing_ = false;
};

}  // namespace rv
