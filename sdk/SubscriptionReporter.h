#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/sdks/StorePurchase.h"

namespace sdk {

// Reports each subscription purchase, encrypted, to the subscription-tracking server: one POST
// per purchase, no retry. The key and the server address are settings (SdkSettings); without a
// usable key nothing is sent. Lives on the facade's child "SubscriptionReporter" and keeps no
// state between reports. Main thread only.
class SubscriptionReporter final : public rv::Component {
 public:
  static constexpr const char* kObjectName = "SubscriptionReporter";
  static constexpr const char* kPath = "/subscription_tracking/android/initialize_event";

  // Asks the platform for the advertising identifier and reports once it answers (never, when
  // it never answers). Only the first answer counts.
  void TrackSubscription(const rv::StorePurchase& purchase);

 private:
  void Report(const rv::StorePurchase& purchase, const std::string& advertisingId);
  void Upload(const std::string& body);
};

}  // namespace sdk
