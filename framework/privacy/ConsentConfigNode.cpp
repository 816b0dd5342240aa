/*
 * Reads the consent settings from JSON and rejects type masks that are out of range. ReadFields
 * keeps each mask twice, as the enum and as the number read, and Validate relies on that number,
 * so it has to run after ReadFields.
 */
#include "framework/privacy/ConsentConfigNode.h"

#include <string>

#include "framework/core/ConfigError.h"

namespace Halvora::Privacy {

void ConsentConfigNode::ReadFields(const JsonFieldReader& fields) {
  hasConsentTypeViewConfigurations = fields.Has("consentTypeViewConfigurations");
  fields.ReadList("consentTypeViewConfigurations", consentTypeViewConfigurations,
                  [](const JsonFieldReader& entry, ConsentTypeViewConfiguration& item) {
                    // As a plain number: a mask of flags, checked in Validate.
                    std::int64_t mask = 0;
                    entry.Read("consentType", mask);
                    item.consentType = static_cast<ConsentType>(mask);
                    // Kept at full width because the cast can lose high bits: in a 32-bit enum
                    // 4294967297 would turn into 1 and look valid.
                    item.rawConsentType = mask;
                    entry.Read("consentViewTypeName", item.consentViewTypeName);
                    entry.Read("askForConsentAutomatically", item.askForConsentAutomatically);
                  });
  fields.Read("consentManagementViewTypeName", consentManagementViewTypeName);
  fields.Read("consentStatusDataTypeName", consentStatusDataTypeName);
  fields.Read("maskAdvertisingIdentifierValueWhenNotRequired",
              maskAdvertisingIdentifierValueWhenNotRequired);
}

void ConsentConfigNode::Validate() {
  for (std::size_t i = 0; i < consentTypeViewConfigurations.size(); ++i) {
    const std::int64_t mask = consentTypeViewConfigurations[i].rawConsentType;
    // Zero passes as an empty mask. A value of 32 or -1 throws at the first offending entry, and
    // the message gives its zero-based index.
    if (mask >= 0 && mask <= static_cast<std::int64_t>(ConsentType::All)) continue;
    throw ConfigError("Configuration node 'consent', field 'consentTypeViewConfigurations[" +
                      std::to_string(i) + "].consentType': " + std::to_string(mask) +
                      " is no mask of consent types (0 to 31)");
  }
}

}  // namespace Halvora::Privacy
