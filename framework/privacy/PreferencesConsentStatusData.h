#pragma once

#include <memory>

#include "framework/core/IDataContainer.h"
#include "framework/privacy/IConsentStatusData.h"
#include "framework/privacy/StoredConsentStatus.h"

namespace Halvora::Privacy {

// Consent statuses in the engine's player preferences ("consent_status_" + type name). Ready at
// once; saving completes at once with true, since the engine writes the preferences itself.
// Main thread only.
class PreferencesConsentStatusData final : public IConsentStatusData {
 public:
  static constexpr const char* kFullName = "Halvora.Privacy.PreferencesConsentStatusData";

  // Over the current world's preferences.
  PreferencesConsentStatusData();
  explicit PreferencesConsentStatusData(std::unique_ptr<IDataContainer> preferences);

  Utility::Task<void> WaitForInitialization() override;
  ConsentStatus GetConsentStatus(ConsentType type) override;
  void SetConsentStatus(ConsentType type, ConsentStatus status) override;
  Utility::Task<bool> SaveConsentStatuses() override;

 private:
  std::unique_ptr<IDataContainer> preferences_;
  StoredConsentStatus stored_;
};

}  // namespace Halvora::Privacy
