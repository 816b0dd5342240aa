#pragma once

namespace sdk {

// The names the advert code reads and stores, each declared once.
struct AdvertKeys {
  // Player preferences.
  static constexpr const char* kShowedVideo =
      "quokit_showed_video";  // integer: rewarded videos started, minus those that failed to play
  static constexpr const char* kCanceledVideo =
      "quokit_canceled_video";  // integer: rewarded videos closed without reward
  // The impressions not yet accepted, in pages (sdk/adverts/ImpressionStore.h): text, the JSON
  // array of the oldest page; the further pages under kImpressionList + "." + their number.
  static constexpr const char* kImpressionList = "MP_IMP_LIST";
  // text: "[first,last]", the numbers of the pages after the first (absent without any).
  static constexpr const char* kImpressionPages = "MP_IMP_LIST.pages";
  static constexpr const char* kLifetimeRevenue =
      "QK_LIFETIME_REVENUE";  // text: decimal sum of all publisher revenues

  // Configuration (Quokit::GetParameter: remote value first, then local).
  static constexpr const char* kMoPubLogLevel = "MP_LOG_LEVEL";
  static constexpr const char* kDisableImpressionsIronSource =
      "Quokit_DISABLE_SENDING_IMPRESSION_DATA_IS";  // "TRUE" stops uploads
  static constexpr const char* kRuveInterstitialInterval = "RuveInterstitialInterval";
  static constexpr const char* kRuveRewardedInterval = "RuveRewardedInterval";

  // Remote configuration only.
  static constexpr const char* kBannerRefreshTime = "BannerRefreshTime";
  static constexpr const char* kRuveBannerInterval = "RuveBannerInterval";
  static constexpr const char* kSegmentPropertyName = "ironsource_segment_custom_property_name";
  static constexpr const char* kSegmentPropertyValue = "ironsource_segment_custom_property_value";

  // Settings (sdk::SdkSettings; never in the source, never logged).
  // The impression server's base address ("https://host[:port][/prefix]").
  static constexpr const char* kImpressionServerUrl = "impressions.server_url";
  // The most impressions kept waiting for the server (a whole number of at least 1).
  static constexpr const char* kImpressionBacklogLimit = "impressions.backlog_limit";
  // The simulated advert network's configuration file (desktop).
  static constexpr const char* kAdNetworkConfig = "ad_network.config";
};

}  // namespace sdk
