/*
 * Reads and writes consent statuses directly in a preferences container that the store owns. No
 * operation here has to wait, so both tasks are returned already completed.
 */
#include "framework/privacy/PreferencesConsentStatusData.h"

#include <utility>

#include "framework/core/PrefsDataContainer.h"

namespace Halvora::Privacy {

PreferencesConsentStatusData::PreferencesConsentStatusData()
    : PreferencesConsentStatusData(std::make_unique<PrefsDataContainer>()) {}

// Takes ownership; `preferences` must not be null, since reads and writes dereference it
// unchecked.
PreferencesConsentStatusData::PreferencesConsentStatusData(
    std::unique_ptr<IDataContainer> preferences)
    : preferences_(std::move(preferences)) {}

Utility::Task<void> PreferencesConsentStatusData::WaitForInitialization() {
  return Utility::Task<void>::FromResult();
}

ConsentStatus PreferencesConsentStatusData::GetConsentStatus(ConsentType type) {
  // An empty result from Read becomes Unknown, so callers get no separate "not stored" answer.
  return stored_.Read(*preferences_, type, "PreferencesConsentStatusData")
      .value_or(ConsentStatus::Unknown);
}

void PreferencesConsentStatusData::SetConsentStatus(ConsentType type, ConsentStatus status) {
  StoredConsentStatus::Write(*preferences_, type, status);
}

Utility::Task<bool> PreferencesConsentStatusData::SaveConsentStatuses() {
  return Utility::Task<bool>::FromResult(true);
}

}  // namespace Halvora::Privacy
