#pragma once

#include "framework/privacy/ConsentType.h"
#include "framework/utility/Task.h"

namespace Halvora::Privacy {

// Where the statuses of the general consent types are kept (every type but
// AdvertisingIdentifier). Created by name from the registry of IConsentStatusData
// implementations. Main thread only.
class IConsentStatusData {
 public:
  virtual ~IConsentStatusData() = default;
  // Completes once reads and writes work.
  virtual Utility::Task<void> WaitForInitialization() = 0;
  virtual ConsentStatus GetConsentStatus(ConsentType type) = 0;
  virtual void SetConsentStatus(ConsentType type, ConsentStatus status) = 0;
  // Completes with whether the statuses were written.
  virtual Utility::Task<bool> SaveConsentStatuses() = 0;
};

}  // namespace Halvora::Privacy
