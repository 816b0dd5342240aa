/*
 * Fills the popup's settings from the JSON fields of its configuration node, matching each field
 * by name.
 */
#include "framework/privacy/PrivacyPolicyViewConfigNode.h"

namespace Halvora::Privacy {

void PrivacyPolicyViewConfigNode::ReadFields(const JsonFieldReader& fields) {
  fields.Read("termsOfServiceUrl", termsOfServiceUrl);
  fields.Read("privacyPolicyUrl", privacyPolicyUrl);
  // The order of the entries matters, since the popup takes the first one whose language matches.
  // Codes are compared as written with a lower-case device code, so an entry "DE" is not found.
  fields.ReadList("localizedUrls", localizedUrls,
                  [](const JsonFieldReader& entry, LocalizedPrivacyPolicyUrls& urls) {
                    entry.Read("isoLanguageCode", urls.isoLanguageCode);
                    entry.Read("privacyPolicyUrl", urls.privacyPolicyUrl);
                    entry.Read("termsOfServiceUrl", urls.termsOfServiceUrl);
                  });
  fields.Read("pauseGameWhenDisplayingPopup", pauseGameWhenDisplayingPopup);
  fields.Read("popupTitle", popupTitle);
  fields.Read("popupContent", popupContent);
  fields.Read("privacyPolicyButtonLabel", privacyPolicyButtonLabel);
  fields.Read("termsOfServiceButtonLabel", termsOfServiceButtonLabel);
  fields.Read("acknowledgeButtonLabel", acknowledgeButtonLabel);
}

}  // namespace Halvora::Privacy
