#pragma once

#include <optional>

#include "framework/privacy/IConsentStatusData.h"
#include "framework/privacy/StoredConsentStatus.h"
#include "platform/engine/Event.h"

namespace Halvora {
class IDataContainer;
class IDataService;
}  // namespace Halvora

namespace Halvora::Privacy {

// Consent statuses as integer properties of the data service's default local container, under
// the same keys as the preference store. The data service is looked up in the service registry
// on every call, so a store outliving it reads Unknown (with an error) instead of dangling.
// Main thread only.
class DataServiceConsentStatusData final : public IConsentStatusData {
 public:
  static constexpr const char* kFullName = "Halvora.Privacy.DataServiceConsentStatusData";

  // Throws std::runtime_error when no data service is registered.
  DataServiceConsentStatusData();

  // Completes once the default local container is initialised: at once when it already is (its
  // notice may have gone out long before), else on the data service's notice for that key.
  Utility::Task<void> WaitForInitialization() override;
  ConsentStatus GetConsentStatus(ConsentType type) override;
  void SetConsentStatus(ConsentType type, ConsentStatus status) override;
  Utility::Task<bool> SaveConsentStatuses() override;

 private:
  // The default local container, or null after logging why there is none.
  IDataContainer* Container(const char* use);

  StoredConsentStatus stored_;
  std::optional<Utility::TaskCompletionSource<void>> initialized_;
  rv::Subscription containerInitialized_;
};

}  // namespace Halvora::Privacy
