#pragma once

#include <optional>
#include <string>

#include "framework/privacy/ConsentType.h"

namespace Halvora {
class IDataContainer;
}

namespace Halvora::Privacy {

// The stored form of a consent status, shared by every status store: an integer under
// "consent_status_" + the type's name. A stored value that is not a status reads as Unknown and
// is logged once per type and reader. Main thread only.
class StoredConsentStatus {
 public:
  static constexpr const char* kKeyPrefix = "consent_status_";

  // "consent_status_Analytics" for Analytics.
  static std::string Key(ConsentType type);

  // The stored status; none when nothing is stored. `storeName` names the store in the log.
  std::optional<ConsentStatus> Read(const IDataContainer& container, ConsentType type,
                                    const char* storeName);
  static void Write(IDataContainer& container, ConsentType type, ConsentStatus status);

 private:
  ConsentType reportedInvalid_ = ConsentType::None;
};

}  // namespace Halvora::Privacy
