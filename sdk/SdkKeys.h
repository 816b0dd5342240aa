#pragma once

#include <array>

namespace sdk {

// The names the SDK reads and stores, each declared once.
struct SdkKeys {
  // Local configuration (the property list).
  static constexpr const char* kAppId = "appId";
  static constexpr const char* kForceHms = "FORCE_HMS";
  static constexpr const char* kMidCore = "QK_MidCore";
  static constexpr const char* kSubscriptionTracking = "QK_SUB_TRACKING";
  static constexpr const char* kInitializeAfterRemoteConfig = "initialize_after_remote_config";
  static constexpr const char* kWaitForDeeplink = "wait_for_deeplink";
  static constexpr const char* kDeeplinkWaitTime =
      "deepling_wait_time";  // spelled as the servers spell it
  static constexpr const char* kManualInterstitialCaching = "manual_interstitial_caching";
  static constexpr const char* kAdsMediation = "ads_mediation";
  static constexpr const char* kMoPubRewarded = "MoPub_rewarded";
  static constexpr const char* kMoPubInterstitial = "MoPub_interstitial";
  static constexpr const char* kMoPubBanner = "MoPub_banner";
  static constexpr const char* kIronSourceId = "IronSource_id";
  static constexpr const char* kAppsFlyerAppId = "AppsFlyer_appId";
  static constexpr const char* kAppsFlyerDevKey = "AppsFlyer_devKey";
  static constexpr const char* kFacebookAppId = "Facebook_appId";
  static constexpr const char* kGooglePublicKey = "Google_PublicKey";
  static constexpr const char* kShowIdfaPopup = "Quokit_SHOW_IDFA_POPUP";
  static constexpr const char* kRuveInterstitialInterval = "RuveInterstitialInterval";
  static constexpr const char* kRuveRewardedInterval = "RuveRewardedInterval";

  // Local keys that are read without an existence test: their absence is a configuration error.
  static constexpr std::array<const char*, 8> kRequiredLocalKeys{
      kAppId,         kFacebookAppId,     kAppsFlyerAppId, kAppsFlyerDevKey,
      kMoPubRewarded, kMoPubInterstitial, kMoPubBanner,    kIronSourceId};

  // Player preferences.
  static constexpr const char* kEventTrackedPrefix =
      "event_";  // + event name + kEventTrackedSuffix
  static constexpr const char* kEventTrackedSuffix = "_tracked";  // integer, 1 once recorded
  static constexpr const char* kDisplayedAdsCount = "qk_displayed_ads_count";  // integer
  static constexpr const char* kAdSource = "Quokit_ad_source";  // text, the install's media source
  static constexpr const char* kSubscriptionSeenPrefix = "SUB_";  // + store identifier; integer 1
  static constexpr const char* kJsonData = "jsonData";  // text, the last subscription report body

  // Android system properties.
  static constexpr const char* kDebugPurchaseProperty =
      "debug.purchase.quokit";  // "enabled" stops purchase reports
};

}  // namespace sdk
