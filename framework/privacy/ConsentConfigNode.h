#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ConfigNode.h"
#include "framework/privacy/ConsentType.h"

namespace Halvora::Privacy {

// Which view asks for which types.
struct ConsentTypeViewConfiguration {
  ConsentType consentType = ConsentType::None;
  std::int64_t rawConsentType = 0;  // as read, before validation
  std::string consentViewTypeName;  // a registered IConsentView name
  bool askForConsentAutomatically = false;
};

// The consent service's settings, node "consent" of the application configuration.
class ConsentConfigNode final : public ConfigNode {
 public:
  static constexpr const char* kConfigNodeKey = "consent";
  static constexpr const char* kDefaultNodeFileName = "Consent Config Node";

  std::string_view ConfigNodeKey() const override { return kConfigNodeKey; }

  std::vector<ConsentTypeViewConfiguration> consentTypeViewConfigurations;
  // False when the node has no entry list at all (then every type is asked automatically).
  bool hasConsentTypeViewConfigurations = false;
  std::string consentManagementViewTypeName;  // may be empty
  std::string consentStatusDataTypeName;      // a registered IConsentStatusData name
  bool maskAdvertisingIdentifierValueWhenNotRequired = true;  // carried, not used here

 protected:
  void ReadFields(const JsonFieldReader& fields) override;
  // Rejects a consentType that is not a mask of the five types.
  void Validate() override;
};

}  // namespace Halvora::Privacy
