#pragma once

#include <functional>

#include "framework/privacy/ConsentType.h"
#include "framework/privacy/ConsentViewResult.h"
#include "framework/utility/Task.h"
#include "platform/engine/Event.h"

namespace Halvora::Privacy {

// The framework's consent service, found through Core::GetService<IConsentService>(). Main
// thread only; tasks complete on the main thread.
class IConsentService {
 public:
  virtual ~IConsentService() = default;
  // Raised for every stored change of a status (type, new status). The token unsubscribes.
  virtual rv::Subscription SubscribeConsentStatusChanged(
      std::function<void(ConsentType, ConsentStatus)> handler) = 0;
  // The stored status of a single type; a mask, None or All logs a warning and answers Unknown.
  virtual ConsentStatus GetConsentStatus(ConsentType type) = 0;
  // Stores `status` for every single type in `mask`; raises nothing and does not save.
  virtual void SetConsentStatus(ConsentType mask, ConsentStatus status) = 0;
  // Shows the views for the types in `mask`, one after another in priority order, and applies
  // their answers. Completes with the answers or the first error.
  virtual Utility::Task<ConsentViewResult> AskForConsentAsync(ConsentType mask) = 0;
  // Shows the consent-management view with every status.
  virtual Utility::Task<ConsentViewResult> OpenConsentManagementAsync() = 0;
};

}  // namespace Halvora::Privacy
