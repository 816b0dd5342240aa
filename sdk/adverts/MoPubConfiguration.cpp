/*
 * Turns a fixed table of networks into the list that the SDK receives at start-up. Build walks the
 * table in order, and AddProviderIfPossible looks up each row's parameters and appends the network
 * only when none is empty.
 */
#include "sdk/adverts/MoPubConfiguration.h"

#include <array>
#include <utility>
#include <vector>

#include "framework/logging/Log.h"
#include "sdk/Quokit.h"
#include "sdk/adverts/AdvertKeys.h"

namespace sdk {
namespace {

struct NetworkEntry {
  const char* name;
  const char* adapterClass;
  std::vector<std::pair<const char*, const char*>> keys;  // adapter key <- parameter name
};

// The parameters are credentials: they are read here and handed to the SDK, never logged.
const std::array<NetworkEntry, 8>& Networks() {
  // Built on the first call and kept, so the returned reference stays valid. The 8 must match the
  // number of rows: a spare entry would have null names and no keys, and the check for missing
  // keys would not stop it.
  static const std::array<NetworkEntry, 8> networks{{
      {"Fyber",
       "com.mopub.mobileads.FyberAdapterConfiguration",
       {{"KEY_FYBER_APP_ID", "Fyber_AppId"}}},
      {"AdColony",
       "com.mopub.mobileads.AdColonyAdapterConfiguration",
       {{"appId", "AdColony_appId"}, {"allZoneIds", "adColony_allZoneIds"}}},
      {"AppLovin",
       "com.mopub.mobileads.AppLovinAdapterConfiguration",
       {{"sdk_key", "AppLovin_id"}}},
      {"Chartboost",
       "com.mopub.mobileads.ChartboostAdapterConfiguration",
       {{"appId", "ChartBoost_id"}, {"appSignature", "ChartBoost_signature"}}},
      {"Pangle", "com.mopub.mobileads.PangleAdapterConfiguration", {{"app_id", "Pangle_id"}}},
      {"Tapjoy", "com.mopub.mobileads.TapjoyAdapterConfiguration", {{"sdkKey", "Tapjoy_sdk_key"}}},
      {"Vungle", "com.mopub.mobileads.VungleAdapterConfiguration", {{"appId", "Vungle_id"}}},
      {"IronSource",
       "com.mopub.mobileads.IronSourceAdapterConfiguration",
       {{"applicationKey", "IronSource_moPub_id"}}},
  }};
  return networks;
}

void AddProviderIfPossible(const NetworkEntry& entry,
                           std::vector<rv::MoPubMediatedNetwork>& networks) {
  rv::MoPubMediatedNetwork network{entry.name, entry.adapterClass, {}};
  std::string missing;
  for (const auto& [adapterKey, parameter] : entry.keys) {
    std::string value = Quokit::GetParameter(parameter);
    if (value.empty()) {
      // The loop goes on after a gap so that the log names each missing parameter. With both
      // Chartboost values unset the text becomes "ChartBoost_id, ChartBoost_signature".
      missing += missing.empty() ? parameter : std::string(", ") + parameter;
    } else {
      network.configuration[adapterKey] = std::move(value);
    }
  }
  // One missing parameter drops the whole network, and the values already gathered for it are
  // discarded.
  if (!missing.empty()) {
    HLOG_INFO(std::string("MoPubConfiguration :: AddProividerIfPossible :: ") + entry.name +
              " is not added, parameters not set: " + missing);
    return;
  }
  networks.push_back(std::move(network));
}

}  // namespace

rv::MoPubLogLevel MoPubConfiguration::LogLevel(const std::string& text) {
  // The comparison is exact, so "info" or an unset level gives None.
  if (text == "Info") return rv::MoPubLogLevel::Info;
  if (text == "Debug") return rv::MoPubLogLevel::Debug;
  return rv::MoPubLogLevel::None;
}

rv::MoPubSdkConfiguration MoPubConfiguration::Build(const std::string& rewardedAdUnitId) {
  rv::MoPubSdkConfiguration configuration;
  configuration.adUnitId = rewardedAdUnitId;
  configuration.logLevel = LogLevel(Quokit::GetParameter(AdvertKeys::kMoPubLogLevel));
  for (const NetworkEntry& entry : Networks())
    AddProviderIfPossible(entry, configuration.mediatedNetworks);
  return configuration;
}

}  // namespace sdk
