#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ConfigNode.h"

namespace Halvora::Privacy {

// The policy links for one language.
struct LocalizedPrivacyPolicyUrls {
  std::string isoLanguageCode;  // two letters, lower case ("de")
  std::string privacyPolicyUrl;
  std::string termsOfServiceUrl;
};

// The privacy popup's settings, node "core.default_pp_screen" of the application configuration.
// The texts are localisation keys when a localisation service is installed, and shown as they
// are otherwise.
class PrivacyPolicyViewConfigNode final : public ConfigNode {
 public:
  static constexpr const char* kConfigNodeKey = "core.default_pp_screen";
  static constexpr const char* kDefaultAssetName = "Privacy Policy View Config Node";

  std::string_view ConfigNodeKey() const override { return kConfigNodeKey; }

  std::string termsOfServiceUrl;
  std::string privacyPolicyUrl;
  std::vector<LocalizedPrivacyPolicyUrls> localizedUrls;
  bool pauseGameWhenDisplayingPopup = true;
  std::string popupTitle = "Important Notice";
  std::string popupContent =
      "I confirm I have read and accept the Privacy Policy and Terms of Service.";
  std::string privacyPolicyButtonLabel = "Privacy Policy";
  std::string termsOfServiceButtonLabel = "Terms of Service";
  std::string acknowledgeButtonLabel = "Accept & Continue";

 protected:
  void ReadFields(const JsonFieldReader& fields) override;
};

}  // namespace Halvora::Privacy
