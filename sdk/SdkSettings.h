#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// Settings that are not game data: secrets and server addresses. They never appear in the
// source or the repository and are never logged. Each setting is read from its environment
// variable ("subscription.aes_key" -> RV_SUBSCRIPTION_AES_KEY) and otherwise from the secrets
// file, a JSON object of texts keyed by the setting names, at $RV_SECRETS_FILE or else
// $XDG_CONFIG_HOME/rizuvizer/secrets.json (~/.config/rizuvizer/secrets.json). Any thread.
class SdkSettings {
 public:
  // The 16-character key of subscription reports.
  static constexpr const char* kSubscriptionAesKey = "subscription.aes_key";
  // The subscription-tracking server's base address ("https://host[:port][/prefix]").
  static constexpr const char* kSubscriptionServerUrl = "subscription.server_url";
  // Desktop remote configuration: an http(s) address or a file holding one JSON object.
  static constexpr const char* kRemoteConfigSource = "remote_config.source";
  // Desktop attribution answer: "organic", "non-organic:<source>", "failure" or "never".
  static constexpr const char* kAttributionConversion = "attribution.conversion";

  static constexpr const char* kSecretsFileVariable = "RV_SECRETS_FILE";

  // The value, or none when neither the environment nor the secrets file sets it. A secrets
  // file that exists but is not a JSON object of texts is ignored with one warning naming it.
  static std::optional<std::string> Get(std::string_view name);
  static std::string EnvironmentVariable(std::string_view name);
  static std::filesystem::path SecretsFile();
};

}  // namespace sdk
