#pragma once

#include <functional>

#include "framework/privacy/ConsentType.h"
#include "framework/utility/Task.h"
#include "platform/engine/Event.h"

namespace Halvora::Privacy {

// The status of the AdvertisingIdentifier consent, which the device's advertising-tracking
// setting decides rather than the user in a view. Created from the registry of
// IAdvertisingIdentifierStatusData implementations (the first one is the platform's). Main
// thread only.
class IAdvertisingIdentifierStatusData {
 public:
  virtual ~IAdvertisingIdentifierStatusData() = default;
  // Raised on the main thread whenever the cached status changes.
  virtual rv::Subscription SubscribeConsentStatusChanged(
      std::function<void(ConsentStatus)> handler) = 0;
  // Completes when the outstanding request to the platform has completed.
  virtual Utility::Task<void> WaitForInitialization() = 0;
  virtual ConsentStatus GetConsentStatus() = 0;
  // The device decides this status: a write only logs a warning.
  virtual void SetConsentStatus(ConsentStatus status) = 0;
};

}  // namespace Halvora::Privacy
