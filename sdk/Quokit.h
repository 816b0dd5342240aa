#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/privacy/ConsentType.h"
#include "framework/utility/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/sdks/AnalyticsValue.h"
#include "platform/sdks/StorePurchase.h"
#include "sdk/AnalyticsTracker.h"
#include "sdk/IQuokitAdvertLayer.h"
#include "sdk/LocalConfiguration.h"
#include "sdk/QuokitVersion.h"

namespace rv {
class World;
}

namespace Halvora::Privacy {
class IConsentService;
}

namespace sdk {

class AppsFlyerProvider;
class IConversionReporter;

// The game SDK's facade: one process-wide component on the persistent object "Quokit", with one
// child object per service it creates. It holds the local configuration and answers the
// parameter lookups, starts the outside services in their consent-driven order, and offers the
// game the advert entry points and events. The adverts themselves come from the advert layer
// (IQuokitAdvertLayer) that the advert library installs before the start.
//
// All entry points are static and run on the main thread. Once the facade object is destroyed
// they do nothing and answer their neutral value (false, empty text), and it is never created
// again. Nothing here throws.
class Quokit final : public rv::Component {
 public:
  static constexpr const char* kObjectName = "Quokit";
  static constexpr const char* kFacebookLocale = "en_US";
  static constexpr double kDefaultDeeplinkWaitSeconds = 6.0;
  // Player preferences.
  static constexpr const char* kFirstSessionKey = "Quokit_FIRST_SESSION";  // integer, default 1
  static constexpr const char* kNoAdsKey = "Quokit_NO_ADS";                // integer, default 0

  Quokit() = default;
  ~Quokit() override;

  // Starts the facade in the current world and runs the start sequence. Does nothing when the
  // facade was destroyed, when there is no world (the application is not running) or when an
  // instance exists.
  static void StartQuokit();
  // Only the persistent object with the loaded configuration, without the start sequence
  // (tools and tests of single services). Answers the existing instance, none once destroyed.
  static Quokit* CreateInstance(rv::World& world);
  // The instance slot: none before the start and once destroyed. Does not start the facade, so
  // lookups never start it by accident.
  static Quokit* Instance();
  // The facade, started first when there is none yet; none once destroyed.
  static Quokit* StartedInstance();
  static bool WasDestroyed();
  // Advert initialisation has begun in this process.
  static bool InitializationComplete();

  // The layer that provides the adverts in the current world; installed once at program start
  // (or by a test). Installing throws std::logic_error without a world.
  static void InstallAdvertLayer(std::shared_ptr<IQuokitAdvertLayer> layer);
  static IQuokitAdvertLayer* AdvertLayer();

  // The remote value unless it is empty, else the local value, else empty text.
  static std::string GetParameter(std::string_view key);
  // The local value's text; empty when destroyed, without configuration or without the key.
  static std::string GetLocalParameter(std::string_view key);
  // For the flags read with an existence test.
  static bool HasLocalParameter(std::string_view key);
  // A local value that must exist: empty text and one error naming the key (never a value)
  // when it does not.
  static std::string GetRequiredLocalParameter(std::string_view key);
  static std::string GetRemoteParameter(std::string_view key);
  static std::string GetAppId();

  // Adverts. Readiness answers false without a facade or mechanism; shows then do nothing.
  // While adverts are off (DisableAds) interstitials and banners do nothing and the
  // interstitial readiness answers false; rewarded videos stay available.
  static bool IsInterstitialReady(const std::string& placement);
  static void ShowInterstitial(const std::string& placement);
  static bool IsRewardedReady(const std::string& placement);
  static bool IsRewardedShowed();
  static void ShowRewarded(const std::string& placement);
  static void ShowBanner();
  static void HideBanner();
  static void StartCachingInterstitial();
  // Switches interstitials and banners off for this process; `permanent` also for later launches.
  static void DisableAds(bool permanent);

  // Asks for the privacy-policy and analytics consents together; completes when answered
  // (at once when there is no facade or consent service). The answer is not inspected.
  static Halvora::Utility::Task<void> ShowConsent();
  // With true: asks the advertising-identifier question once per process, unless
  // "Quokit_SHOW_IDFA_POPUP" is "false" in any case or that consent was denied.
  static void SetReviewMode(bool reviewMode);
  static std::string GetDeviceRegion();
  // Opens the Wi-Fi settings. False when the platform refused (the failure is logged).
  [[nodiscard]] static bool ShowWifiSettings();

  // The engine's pause notice (the front end calls it when the application is paused and
  // resumed). It raises ApplicationPauseEvent, and a resume after a pause also raises
  // BackFromBackgroundEvent.
  static void OnApplicationPause(bool paused);

  static void SendEvent(const std::string& name);
  static void SendEvent(const std::string& name, const rv::AnalyticsParameters& parameters);
  static void SetProperty(const std::string& name, const std::string& value);
  static void RegisterNotification();
  static void TrackNoRewardedVideo(const std::string& placement);
  // Subscriptions go to subscription reporting (when its reporter exists), everything else to
  // attribution's purchase verification (when attribution runs).
  static void TrackPurchase(const rv::StorePurchase& purchase);
  static void TrackTenjinPurchase(const rv::StorePurchase& purchase);

  static void CrashlyticsSetCustomKey(const std::string& key, const std::string& value);
  static void CrashlyticsSetCustomKey(const std::string& key, std::int32_t value);
  static void CrashlyticsSetCustomKey(const std::string& key, float value);
  static void CrashlyticsSetCustomKey(const std::string& key, bool value);
  static void CrashlyticsLogMessage(const std::string& message);
  static void CrashlyticsSetUserId(const std::string& id);
  static void CrashlyticsLogException(const std::exception& exception);
  static void SetCrashlyticsCollectionEnabled(bool enabled);

  // Static events; raising with no subscriber does nothing. Each world has its own, so the
  // subscribers go with their world.
  static rv::Event<>& VideoSuccessEvent();
  static rv::Event<>& VideoFailEvent();
  static rv::Event<>& VideoCancelEvent();
  static rv::Event<>& VideoDisplayEvent();
  static rv::Event<>& VideoClickEvent();
  static rv::Event<>& InterstitialCloseEvent();
  static rv::Event<>& InterstitialDisplayEvent();
  static rv::Event<>& InterstitialClickEvent();
  static rv::Event<>& InterstitialFailEvent();
  static rv::Event<>& InitializationStartEvent();
  static rv::Event<>& BannerDisplayEvent();
  static rv::Event<>& BackFromBackgroundEvent();
  // Every pause notice, with true when paused (the advert providers forward it to their SDKs).
  static rv::Event<bool>& ApplicationPauseEvent();
  static rv::Event<>& FbInitComplete();
  // Reserved for a game-services login; nothing raises them on this platform.
  static rv::Event<>& LoginInGCSuccessfullEvent();
  static rv::Event<>& LoginInGCFailEvent();
  static rv::Event<>& LoggedOutGC();

  // The provider check: safe to run any number of times, each step guarded once.
  void CheckAndInitProviders();

  const LocalConfiguration& configuration() const { return configuration_; }
  void SetConfiguration(LocalConfiguration configuration) {
    configuration_ = std::move(configuration);
  }
  AnalyticsTracker& analyticsTracker() { return analyticsTracker_; }
  AppsFlyerProvider* appsFlyer() const;

  void OnDestroy() override;

  bool isFirstSession = false;
  bool noAds = false;
  // Nothing sets it on this platform: the advertising identifier is always ready.
  bool shouldWaitForAttPopup = false;
  bool adsInitialized = false;
  bool fConsent = false;
  bool fiamConsent = false;
  bool isFbInitStarted = false;
  bool isFbCcpaSet = false;
  bool reviewPopupShowed = false;
  bool isPaused = false;

 private:
  void RunStartSequence();
  void CreateConversionReporter();
  template <class T>
  T& CreateChild(const char* name);
  void ReadLaunchPreferences();
  bool SubscribeConsentHandler();
  void FollowFrameworkLifecycle();

  void StartAttribution();
  void ApplyAnalyticsConsent();
  void ApplyProfilingConsent();
  void StartAdvertsOnce();
  void InitFacebookOnce();
  void ApplyFacebookSettings();
  void TrackNoTabletOnce();
  bool IsAdvertisingIdReady() const;

  void InitRemoteConfig();
  void WaitForFetchConfig();
  rv::Routine WaitBeforeInitAdsProvider();
  double DeeplinkWaitSeconds() const;
  void InitAds();
  void AskAdvertisingIdentifier();

  LocalConfiguration configuration_;
  AnalyticsTracker analyticsTracker_;
  std::unique_ptr<IConversionReporter> conversionReporter_;
  rv::Ref<AppsFlyerProvider> appsFlyer_;
  std::optional<bool> isTablet_;
  // The consent handler's one subscription and the service it was made against.
  rv::Subscription consentSubscription_;
  std::weak_ptr<Halvora::Privacy::IConsentService> consentSubscribedTo_;
  rv::Subscription coreInitialized_;
  rv::Subscription coreWillDeinitialize_;
  rv::Subscription fetchSucceeded_;
  rv::Subscription fetchFailed_;
  rv::Subscription remoteInitialized_;
  rv::Subscription backFromBackgroundFetch_;
  rv::Subscription conversionData_;
};

}  // namespace sdk
