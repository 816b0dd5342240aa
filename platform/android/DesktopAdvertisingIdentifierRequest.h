#pragma once

#include "platform/android/AdvertisingIdentifier.h"

namespace rv {

struct DesktopAdvertisingIdentifierSettings {
  // False: the machine has no advertising identifier, requests cannot be made.
  bool supported = true;
  // A desktop has no advertising-tracking setting; it answers "tracking limited" by default.
  bool trackingEnabled = false;
};

// The advertising-identifier request of machines without one: answers inside the call with an
// all-zero identifier and the tracking flag of its settings. Main thread only.
class DesktopAdvertisingIdentifierRequest final : public IAdvertisingIdentifierRequest {
 public:
  static constexpr const char* kZeroIdentifier = "00000000-0000-0000-0000-000000000000";

  explicit DesktopAdvertisingIdentifierRequest(DesktopAdvertisingIdentifierSettings settings = {})
      : settings_(settings) {}

  bool RequestAdvertisingIdentifier(AdvertisingIdentifierCallback callback) override;

  void SetSettings(DesktopAdvertisingIdentifierSettings settings) { settings_ = settings; }
  const DesktopAdvertisingIdentifierSettings& settings() const { return settings_; }

 private:
  DesktopAdvertisingIdentifierSettings settings_;
};

}  // namespace rv
