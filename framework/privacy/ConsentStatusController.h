#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "framework/privacy/IAdvertisingIdentifierStatusData.h"
#include "framework/privacy/IConsentStatusData.h"
#include "platform/engine/Event.h"

namespace Halvora::Privacy {

// Routes statuses to their store: AdvertisingIdentifier to the platform's advertising-identifier
// store, every other type to the general store named in the configuration. A missing store
// reads Unknown. Main thread only.
class ConsentStatusController {
 public:
  // Creates the general store by its registered name and the first registered
  // advertising-identifier store; either may be missing afterwards (each case is logged).
  explicit ConsentStatusController(std::string_view consentStatusDataTypeName);
  // With the stores given (either may be null).
  ConsentStatusController(
      std::unique_ptr<IConsentStatusData> consentStatusData,
      std::unique_ptr<IAdvertisingIdentifierStatusData> advertisingIdentifierStatusData);

  // Changes reported by the advertising-identifier store, as (AdvertisingIdentifier, status).
  rv::Subscription SubscribeConsentStatusChanged(
      std::function<void(ConsentType, ConsentStatus)> handler);

  // Completes when the advertising-identifier store and then the general store are ready.
  Utility::Task<void> WaitForInitialization();
  ConsentStatus GetConsentStatus(ConsentType type);
  void SetConsentStatus(ConsentType type, ConsentStatus status);
  // Saves the general store; false at once when there is none.
  Utility::Task<bool> SaveConsentStatuses();

 private:
  void SubscribeToAdvertisingIdentifierStore();

  std::unique_ptr<IConsentStatusData> consentStatusData;
  std::unique_ptr<IAdvertisingIdentifierStatusData> advertisingIdentifierStatusData;
  rv::Event<ConsentType, ConsentStatus> consentStatusChanged_;
  rv::Subscription advertisingIdentifierChanged_;
};

}  // namespace Halvora::Privacy
