/*
 * Maps each consent type to a container key and each status to an integer, and checks the integer
 * when it is read back.
 */
#include "framework/privacy/StoredConsentStatus.h"

#include "framework/core/IDataContainer.h"
#include "framework/logging/Log.h"

namespace Halvora::Privacy {

std::string StoredConsentStatus::Key(ConsentType type) { return kKeyPrefix + ToLogText(type); }

std::optional<ConsentStatus> StoredConsentStatus::Read(const IDataContainer& container,
                                                       ConsentType type, const char* storeName) {
  const std::string key = Key(type);
  // Tested first because the fallback 0 of GetInt could not be told apart from a stored 0.
  if (!container.HasKey(key)) return std::nullopt;
  const int value = container.GetInt(key, 0);
  if (IsConsentStatusValue(value)) return static_cast<ConsentStatus>(value);
  // The set lives in this reader and nothing here clears it, so a type that turns invalid again
  // after a good value is not logged twice.
  if (!HasAny(reportedInvalid_, type)) {
    reportedInvalid_ |= type;
    HLOG_WARNING_FORMAT(
        "{0} found the value {1} under '{2}', which is not a consent status; it "
        "reads as Unknown until a new status is stored.",
        storeName, value, key);
  }
  return ConsentStatus::Unknown;
}

void StoredConsentStatus::Write(IDataContainer& container, ConsentType type, ConsentStatus status) {
  container.SetInt(Key(type), static_cast<int>(status));
}

}  // namespace Halvora::Privacy
