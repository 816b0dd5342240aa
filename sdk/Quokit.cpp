/*
 * Starts the SDK once per world and offers static entry points to its services. StartQuokit
 * creates the facade and its children, then runs CheckAndInitProviders, which runs again when a
 * consent status changes, Facebook finishes initialising or a new consent service appears. The
 * steps in it carry their own guards, so a step whose conditions are not met yet is simply left to
 * a later pass. Adverts come at the end of a chain: attribution, an optional wait for the first
 * remote fetch, the end of the frame, an optional deeplink wait and the conversion data, then
 * InitAds.
 */
#include "sdk/Quokit.h"

#include <charconv>
#include <cmath>
#include <set>
#include <stdexcept>

#include "framework/core/Core.h"
#include "framework/logging/Log.h"
#include "framework/privacy/IConsentService.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldLocal.h"
#include "sdk/AndroidUtils.h"
#include "sdk/AppsFlyerProvider.h"
#include "sdk/ConversionReporter.h"
#include "sdk/DeviceRegionMechanism.h"
#include "sdk/DeviceScreen.h"
#include "sdk/FirebaseBinding.h"
#include "sdk/FirebaseManager.h"
#include "sdk/FirebaseRemoteConfig.h"
#include "sdk/MidCoreConversionReporter.h"
#include "sdk/SdkKeys.h"
#include "sdk/SdkPlatform.h"
#include "sdk/SubscriptionReporter.h"
#include "sdk/WhitelistMechanism.h"

namespace sdk {
namespace {

using Halvora::Privacy::ConsentStatus;
using Halvora::Privacy::ConsentType;
using Halvora::Privacy::IConsentService;

// The static events, one set per world.
struct Events {
  rv::Event<> videoSuccess, videoFail, videoCancel, videoDisplay, videoClick;
  rv::Event<> interstitialClose, interstitialDisplay, interstitialClick, interstitialFail;
  rv::Event<> initializationStart, bannerDisplay, backFromBackground, fbInitComplete;
  rv::Event<> loginSucceeded, loginFailed, loggedOut;
  rv::Event<bool> applicationPause;
};

// The facade's state in one world (one run of the program): the instance and its flags.
struct ProcessState {
  rv::Ref<Quokit> instance;
  // Set by OnDestroy and not cleared here, so a world gets no second facade after the first is
  // destroyed.
  bool wasDestroyed = false;
  // Set by InitAds, so it tells that the advert start-up was reached, not that RunStartSequence
  // has ended.
  bool initializationComplete = false;
  std::set<std::string, std::less<>> reportedMissingKeys;
};

ProcessState& State() { return rv::WorldLocal<ProcessState>::Current(); }

// The advert layer is installed in a world, like the other platform services.
struct InstalledAdvertLayer {
  std::shared_ptr<IQuokitAdvertLayer> layer;
};

Events& StaticEvents() { return rv::WorldLocal<Events>::Current(); }

// Drops the call when the facade was destroyed or the platform has no crash reporting. Calls made
// before the facade starts still go through, because only destruction is checked.
void ForwardToCrashReporting(const auto& call) {
  if (Quokit::WasDestroyed()) return;
  if (const auto& crash = SdkPlatform::Current().crashReporting) call(*crash);
}

std::shared_ptr<IConsentService> ConsentService() {
  return Halvora::Core::GetService<IConsentService>();
}

// Unknown when there is no consent service.
ConsentStatus Status(ConsentType type) {
  const auto consent = ConsentService();
  return consent ? consent->GetConsentStatus(type) : ConsentStatus::Unknown;
}

// Status also answers Unknown when there is no consent service, so a missing service holds the
// provider steps back just as an open question does.
bool IsAnswered(ConsentStatus status) { return status != ConsentStatus::Unknown; }

// Changes ASCII letters only, so the result does not depend on the locale.
std::string ToUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// A finite decimal number >= 0 written with '.', nothing else around it.
std::optional<double> ParseSeconds(const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  // "2.5" gives 2.5. "2,5" stops at the comma, "-1" is negative and "inf" is not finite, so these
  // three give none.
  if (error != std::errc() || last != end || !std::isfinite(value) || value < 0.0)
    return std::nullopt;
  return value;
}

// The advert layer while the facade lives; none otherwise.
IQuokitAdvertLayer* LiveLayer() { return Quokit::Instance() ? Quokit::AdvertLayer() : nullptr; }

// The layer for interstitials and banners: none also while adverts are off.
IQuokitAdvertLayer* LayerWithAdsOn() {
  const Quokit* facade = Quokit::Instance();
  return facade != nullptr && !facade->noAds ? Quokit::AdvertLayer() : nullptr;
}

}  // namespace

Quokit::~Quokit() = default;

// ---- Start -------------------------------------------------------------------------------

void Quokit::StartQuokit() {
  ProcessState& state = State();
  rv::World* world = rv::World::Current();
  // Makes repeated calls harmless: the start sequence runs only for the call that creates the
  // facade.
  if (state.wasDestroyed || world == nullptr || state.instance.get() != nullptr) return;
  Quokit* facade = CreateInstance(*world);
  if (facade != nullptr) facade->RunStartSequence();
}

// Creates the facade and loads its configuration but does not run the start sequence. It works on
// the world it is given, so the state is looked up for that world and not for the current one.
Quokit* Quokit::CreateInstance(rv::World& world) {
  ProcessState& state = rv::WorldLocal<ProcessState>::Of(world);
  if (state.wasDestroyed) return nullptr;
  if (Quokit* existing = state.instance.get()) return existing;
  rv::GameObject& object = world.CreateGameObject(kObjectName);
  world.DontDestroyOnLoad(object);
  Quokit& facade = object.AddComponent<Quokit>();
  // Must be set before the start sequence, whose static lookups go through Instance() and would
  // otherwise answer empty text.
  state.instance = facade;
  facade.configuration_ = LocalConfiguration::LoadPackaged();
  return &facade;
}

Quokit* Quokit::Instance() { return State().wasDestroyed ? nullptr : State().instance.get(); }

// Starts the facade on demand. The answer is still null when there is no current world or the
// facade was destroyed, so callers must check it.
Quokit* Quokit::StartedInstance() {
  StartQuokit();
  return Instance();
}

bool Quokit::WasDestroyed() { return State().wasDestroyed; }

bool Quokit::InitializationComplete() { return State().initializationComplete; }

void Quokit::InstallAdvertLayer(std::shared_ptr<IQuokitAdvertLayer> layer) {
  rv::WorldLocal<InstalledAdvertLayer>::OfCurrentWorldToInstall("The advert layer").layer =
      std::move(layer);
}

// The pointer is borrowed from the shared pointer in the world's slot. Ask for it again at each
// use, since replacing the layer can end the life of the old one.
IQuokitAdvertLayer* Quokit::AdvertLayer() {
  const InstalledAdvertLayer* installed = rv::WorldLocal<InstalledAdvertLayer>::OfCurrentWorld();
  return installed != nullptr ? installed->layer.get() : nullptr;
}

// The child is placed under the facade's own transform, which is what lets GetDeviceRegion and
// TrackPurchase find their components with GetComponentInChildren.
template <class T>
T& Quokit::CreateChild(const char* name) {
  rv::GameObject& child = world().CreateGameObject(name, &transform());
  return child.AddComponent<T>();
}

void Quokit::RunStartSequence() {
  // The order matters. The mechanisms must exist before InitAds hands them a provider, the launch
  // preferences must be read before the advert start-up looks at isFirstSession, and the consent
  // handler is subscribed before the first provider check so that a change in between is not
  // missed.
  CreateConversionReporter();
  IQuokitAdvertLayer* layer = AdvertLayer();
  if (layer != nullptr) {
    layer->CreateMechanisms(*this);
  } else {
    HLOG_ERROR(
        "No advert layer is installed, so adverts stay off: install one with "
        "Quokit::InstallAdvertLayer "
        "before the start");
  }
  CreateChild<FirebaseManager>(FirebaseManager::kObjectName);
  FirebaseBinding::RequestAppInstanceId();
  // The remote configuration is not fetched yet, so in practice the local value decides.
  if (GetParameter(SdkKeys::kSubscriptionTracking) != "FALSE") {
    // Only the exact text "FALSE" prevents this. A missing key reads as empty text, so tracking is
    // on by default.
    CreateChild<SubscriptionReporter>(SubscriptionReporter::kObjectName);
  }
  ReadLaunchPreferences();
  SubscribeConsentHandler();
  CreateChild<WhitelistMechanism>(WhitelistMechanism::kObjectName);
  CreateChild<DeviceRegionMechanism>(DeviceRegionMechanism::kObjectName);
  CheckAndInitProviders();
  FollowFrameworkLifecycle();
}

void Quokit::CreateConversionReporter() {
  // Upper-casing makes the comparison ignore letter case, so "true" selects the mid-core reporter
  // too. Only the local value is read.
  if (ToUpper(GetLocalParameter(SdkKeys::kMidCore)) == "TRUE") {
    conversionReporter_ = std::make_unique<MidCoreConversionReporter>();
  } else {
    conversionReporter_ = std::make_unique<ConversionReporter>();
  }
}

void Quokit::ReadLaunchPreferences() {
  rv::PlayerPrefs& prefs = world().prefs();
  // A key that was never stored reads as 1, so the first launch enters here and stores 0. Later
  // launches read the 0 and skip the branch.
  if (prefs.GetInt(kFirstSessionKey, 1) == 1) {
    isFirstSession = true;
    prefs.SetInt(kFirstSessionKey, 0);
  }
  // Only turns adverts off: the stored 1 comes from DisableAds(true), and any other value leaves
  // noAds as it is.
  if (prefs.GetInt(kNoAdsKey, 0) == 1) noAds = true;
}

// One subscription at a time, made against the consent service registered now: reporting the
// framework's initialisation again changes nothing unless the service itself was replaced.
// Answers whether a new subscription was made.
bool Quokit::SubscribeConsentHandler() {
  const auto consent = ConsentService();
  if (!consent) {
    HLOG_ERROR(
        "The consent service is not available; the SDK starts no service until the framework "
        "reports "
        "its initialisation with one");
    // Clearing both means that the next call that finds a service makes a new subscription and
    // answers true.
    consentSubscription_.Reset();
    consentSubscribedTo_.reset();
    return false;
  }
  // The service is remembered through a weak reference. If the old one is gone, lock() gives null,
  // which differs from the service found now, and a new subscription is made.
  if (consentSubscription_.active() && consentSubscribedTo_.lock() == consent) return false;
  consentSubscribedTo_ = consent;
  // The handler holds a checked reference instead of a bare this, so a status change that arrives
  // after the facade is gone does nothing.
  consentSubscription_ = consent->SubscribeConsentStatusChanged(
      [self = rv::Ref<Quokit>(*this)](ConsentType, ConsentStatus) {
        if (self) self->CheckAndInitProviders();
      });
  return true;
}

void Quokit::FollowFrameworkLifecycle() {
  coreInitialized_ = Halvora::Core::InitializationSucceeded().Subscribe([this] {
    // A consent service that appeared only now has statuses the start could not read.
    if (SubscribeConsentHandler()) CheckAndInitProviders();
  });
  // With the subscription dropped, the next successful initialisation of the framework subscribes
  // afresh and runs the provider check again.
  coreWillDeinitialize_ = Halvora::Core::WillDeinitialize().Subscribe([this] {
    consentSubscription_.Reset();
    consentSubscribedTo_.reset();
  });
}

// ---- Provider check ----------------------------------------------------------------------

void Quokit::CheckAndInitProviders() {
  // The order lets a single pass get as far as possible. StartAdvertsOnce needs the provider that
  // StartAttribution creates, and it may wait for a fetch that ApplyAnalyticsConsent sets in
  // motion through InitRemoteConfig.
  StartAttribution();
  if (IQuokitAdvertLayer* layer = AdvertLayer()) layer->EnsureBannerMechanism(*this);
  ApplyAnalyticsConsent();
  ApplyProfilingConsent();
  StartAdvertsOnce();
  InitFacebookOnce();
  ApplyFacebookSettings();
  TrackNoTabletOnce();
}

// A denial counts as ready, because only an open question holds things back, and only while
// shouldWaitForAttPopup is set.
bool Quokit::IsAdvertisingIdReady() const {
  return !shouldWaitForAttPopup || IsAnswered(Status(ConsentType::AdvertisingIdentifier));
}

AppsFlyerProvider* Quokit::appsFlyer() const { return appsFlyer_.get(); }

void Quokit::StartAttribution() {
  const ConsentStatus analytics = Status(ConsentType::Analytics);
  // The existing provider is the once-guard. Either answer to the analytics question starts
  // attribution; a denial is passed on as consent false.
  if (!IsAnswered(analytics) || appsFlyer_ || !IsAdvertisingIdReady()) return;
  AppsFlyerProvider& provider = CreateChild<AppsFlyerProvider>(AppsFlyerProvider::kObjectName);
  appsFlyer_ = provider;
  // Given before Initialize, so the provider knows the user's choice when it starts.
  provider.SetConsent(analytics == ConsentStatus::Granted);
  provider.Initialize(GetRequiredLocalParameter(SdkKeys::kAppsFlyerAppId),
                      GetRequiredLocalParameter(SdkKeys::kAppsFlyerDevKey));
}

// Applies the first answered status and then sets fConsent, so later passes return at once. While
// the status is Unknown nothing is changed and the next pass tries again.
void Quokit::ApplyAnalyticsConsent() {
  if (fConsent) return;
  const ConsentStatus analytics = Status(ConsentType::Analytics);
  if (!IsAnswered(analytics)) return;
  const bool granted = analytics == ConsentStatus::Granted;
  FirebaseBinding::SetConsent(granted);
  if (const auto& crash = SdkPlatform::Current().crashReporting)
    crash->SetCollectionEnabled(granted);
  // Remote configuration starts after a denial as well; only the answer itself is awaited.
  InitRemoteConfig();
  fConsent = true;
}

void Quokit::ApplyProfilingConsent() {
  if (fiamConsent) return;
  const ConsentStatus profiling = Status(ConsentType::Profiling);
  if (!IsAnswered(profiling)) return;
  if (const auto& messaging = SdkPlatform::Current().inAppMessaging) {
    messaging->SetAutomaticDataCollectionEnabled(profiling == ConsentStatus::Granted);
  }
  // Set even when the platform has no in-app messaging, so an answered status is handled in one
  // pass either way.
  fiamConsent = true;
}

void Quokit::StartAdvertsOnce() {
  // The provider exists only once the analytics question is answered, so adverts wait for that
  // answer too.
  if (adsInitialized || !appsFlyer_ || !IsAdvertisingIdReady()) return;
  if (fetchSucceeded_.active()) return;  // already waiting for the first fetch
  // Huawei-only devices never fetch, so they do not wait for it.
  const bool waitForFetch = GetLocalParameter(SdkKeys::kInitializeAfterRemoteConfig) == "TRUE" &&
                            !FirebaseRemoteConfig::FirebaseConfigFetched() &&
                            !AndroidUtils::IsHmsOnly();
  if (waitForFetch) {
    // Both outcomes are followed, so a failed fetch releases the adverts just as a successful one
    // does. While this subscription is active, the check above keeps later passes from subscribing
    // again.
    fetchSucceeded_ = FirebaseRemoteConfig::FirebaseRemoteConfigFetchedSuccessfulEvent().Subscribe(
        [this] { WaitForFetchConfig(); });
    fetchFailed_ = FirebaseRemoteConfig::FirebaseRemoteConfigFetchedFailEvent().Subscribe(
        [this] { WaitForFetchConfig(); });
    return;
  }
  StartRoutine(WaitBeforeInitAdsProvider());
}

void Quokit::InitFacebookOnce() {
  if (isFbInitStarted) return;
  // Set before the checks below, so there is one attempt per facade even when the SDK is absent or
  // someone else is initialising it.
  isFbInitStarted = true;
  rv::IFacebookSdk* facebook = SdkPlatform::Current().facebook.get();
  // The game's advert policy may have asked already.
  if (facebook == nullptr || facebook->IsInitialized() || facebook->IsInitializing()) return;
  // The provider check runs again on completion because ApplyFacebookSettings does nothing until
  // the SDK is initialised. The callback can arrive late, so it raises nothing after the facade is
  // destroyed and checks its reference before using it.
  facebook->Init(GetRequiredLocalParameter(SdkKeys::kFacebookAppId), kFacebookLocale,
                 [self = rv::Ref<Quokit>(*this)] {
                   if (WasDestroyed()) return;
                   FbInitComplete().Raise();
                   if (self) self->CheckAndInitProviders();
                 });
}

void Quokit::ApplyFacebookSettings() {
  rv::IFacebookSdk* facebook = SdkPlatform::Current().facebook.get();
  if (facebook == nullptr || !facebook->IsInitialized()) return;
  // Sent once and only on a grant. Without a grant the flag stays unset and each later pass looks
  // at the status again.
  if (!isFbCcpaSet && Status(ConsentType::PrivacyPolicy) == ConsentStatus::Granted) {
    facebook->SetDataProcessingOptions({}, 0, 0);
    isFbCcpaSet = true;
  }
  // Has no once-flag: every pass sends the current answer, so a changed choice reaches the SDK
  // through the consent handler.
  const ConsentStatus tracking = Status(ConsentType::AdvertisingIdentifier);
  if (IsAnswered(tracking))
    facebook->SetAdvertiserTrackingEnabled(tracking == ConsentStatus::Granted);
}

void Quokit::TrackNoTabletOnce() {
  // An empty isTablet_ means not measured yet. The first answer is kept, so a later change of the
  // screen does not alter it.
  if (!isTablet_) isTablet_ = DeviceScreen::IsTablet();
  if (!*isTablet_) analyticsTracker_.TrackNoTablet();
}

// ---- Remote configuration and the advert start-up ----------------------------------------

void Quokit::InitRemoteConfig() {
  if (FirebaseRemoteConfig::FirebaseConfigInitialized()) return;
  // The component may already be there although initialisation was not requested; the check avoids
  // creating a second child.
  if (FirebaseRemoteConfig::instance() == nullptr) {
    CreateChild<FirebaseRemoteConfig>(FirebaseRemoteConfig::kObjectName);
  }
  // Each return from the background asks for fresh values, on top of the first fetch that follows
  // initialisation.
  backFromBackgroundFetch_ = BackFromBackgroundEvent().Subscribe(
      [] { FirebaseRemoteConfig::FetchFirebaseRemoteConfig(); });
  remoteInitialized_ =
      FirebaseRemoteConfig::FirebaseRemoteConfigInitializedSuccessfulEvent().Subscribe(
          [] { FirebaseRemoteConfig::FetchFirebaseRemoteConfig(); });
  // Comes after the subscriptions, so a success event raised during or after this call finds its
  // handler and leads to the first fetch.
  FirebaseRemoteConfig::Initialize();
}

void Quokit::WaitForFetchConfig() {
  // Unsubscribing inside the raise is safe: the event skips removed handlers.
  fetchSucceeded_.Reset();
  // Both subscriptions end together: whichever event comes first stops the wait, and later fetches
  // no longer lead here.
  fetchFailed_.Reset();
  // Guards against a second routine when the advert start-up has already begun.
  if (!adsInitialized) StartRoutine(WaitBeforeInitAdsProvider());
}

double Quokit::DeeplinkWaitSeconds() const {
  // A missing, unreadable or negative value gives the default. "0" is a valid number and gives a
  // wait of zero seconds, not the default.
  if (!HasLocalParameter(SdkKeys::kDeeplinkWaitTime)) return kDefaultDeeplinkWaitSeconds;
  return ParseSeconds(GetLocalParameter(SdkKeys::kDeeplinkWaitTime))
      .value_or(kDefaultDeeplinkWaitSeconds);
}

rv::Routine Quokit::WaitBeforeInitAdsProvider() {
  // Set before the first wait, so a provider check that runs while this routine is suspended does
  // not start another one.
  adsInitialized = true;
  co_await rv::EndOfFrame();
  // The extra wait applies to the first session only and needs the exact text "TRUE" in the local
  // configuration.
  if (isFirstSession && GetLocalParameter(SdkKeys::kWaitForDeeplink) == "TRUE") {
    co_await rv::WaitRealtime(DeeplinkWaitSeconds());
  }
  // Read after the waits, since the provider may be gone by then. Without one there is no
  // conversion data to wait for, so the adverts start directly.
  AppsFlyerProvider* provider = appsFlyer_.get();
  if (provider == nullptr || provider->HasConversionData()) {
    InitAds();
  } else {
    // Bounded: the provider raises it at the latest 10 s of real time after its start.
    conversionData_ = provider->ReceivedConversionData().Subscribe([this] { InitAds(); });
  }
}

void Quokit::InitAds() {
  // Ends the wait for conversion data, so a repeated event does not lead here again. On the direct
  // path there is no subscription from this routine to end.
  conversionData_.Reset();
  if (!ConsentService()) {
    HLOG_ERROR("Adverts stay off: the consent service is not available");
    return;
  }
  ProcessState& state = State();
  if (state.initializationComplete) return;
  // Set before the event is raised, so a handler that leads back here returns at the check above.
  state.initializationComplete = true;
  // Listeners hear this before the layer chooses its provider, and also when no layer is
  // installed.
  InitializationStartEvent().Raise();
  if (IQuokitAdvertLayer* layer = AdvertLayer()) {
    layer->InitAds(*this, Status(ConsentType::PrivacyPolicy) == ConsentStatus::Granted);
  }
}

// ---- Advert entry points -----------------------------------------------------------------

// While adverts are off no interstitial is shown, so none is ready either: a caller waiting for
// the outcome of a show would otherwise wait for ever.
bool Quokit::IsInterstitialReady(const std::string& placement) {
  IQuokitAdvertLayer* layer = LayerWithAdsOn();
  return layer != nullptr && layer->IsInterstitialReady(placement);
}

void Quokit::ShowInterstitial(const std::string& placement) {
  if (IQuokitAdvertLayer* layer = LayerWithAdsOn()) layer->ShowInterstitial(placement);
}

// The rewarded calls use LiveLayer, so noAds does not affect them: it turns off interstitials and
// banners only.
bool Quokit::IsRewardedReady(const std::string& placement) {
  IQuokitAdvertLayer* layer = LiveLayer();
  return layer != nullptr && layer->IsRewardedReady(placement);
}

bool Quokit::IsRewardedShowed() {
  IQuokitAdvertLayer* layer = LiveLayer();
  return layer != nullptr && layer->IsRewardedShowed();
}

void Quokit::ShowRewarded(const std::string& placement) {
  if (IQuokitAdvertLayer* layer = LiveLayer()) layer->ShowRewarded(placement);
}

void Quokit::ShowBanner() {
  if (IQuokitAdvertLayer* layer = LayerWithAdsOn()) layer->ShowBanner();
}

void Quokit::HideBanner() {
  if (IQuokitAdvertLayer* layer = LayerWithAdsOn()) layer->HideBanner();
}

void Quokit::StartCachingInterstitial() {
  if (IQuokitAdvertLayer* layer = LayerWithAdsOn()) layer->StartCachingInterstitial();
}

// Takes effect for this run as soon as the flag is set. With permanent, the preference is stored
// as well, and ReadLaunchPreferences picks it up at the next start.
void Quokit::DisableAds(bool permanent) {
  Quokit* facade = Instance();
  if (facade == nullptr) return;
  facade->noAds = true;
  if (permanent) facade->world().prefs().SetInt(kNoAdsKey, 1);
}

// ---- Consent, review mode, device -----------------------------------------------------------

Halvora::Utility::Task<void> Quokit::ShowConsent() {
  using Halvora::Privacy::ConsentViewResult;
  using Halvora::Utility::Task;
  using Halvora::Utility::TaskCompletionSource;
  const auto consent = ConsentService();
  // Answers a task that is already complete, so a caller that awaits it is not left hanging when
  // nobody can be asked.
  if (Instance() == nullptr || !consent) return Task<void>::FromResult();
  TaskCompletionSource<void> answered;
  try {
    // The returned task says only that the question is over. The continuation ignores the result,
    // and an exception thrown by the call completes the task as well, so the caller must read the
    // status from the consent service.
    consent->AskForConsentAsync(ConsentType::PrivacyPolicy | ConsentType::Analytics)
        .Then([answered](const Task<ConsentViewResult>&) mutable { answered.TrySetResult(); });
  } catch (const std::exception& error) {
    HLOG_ERROR_FORMAT("The consent question failed: {0}", error.what());
    answered.TrySetResult();
  }
  return answered.GetTask();
}

void Quokit::SetReviewMode(bool reviewMode) {
  Quokit* facade = Instance();
  if (!reviewMode || facade == nullptr || facade->reviewPopupShowed) return;
  // The remote value wins over the local one, and letter case is ignored. This returns before
  // reviewPopupShowed is set, so a later call can still ask if the value has changed by then.
  if (ToUpper(GetParameter(SdkKeys::kShowIdfaPopup)) == "FALSE") return;
  // Set before asking, so the question is put at most once per facade, even if it fails.
  facade->reviewPopupShowed = true;
  facade->AskAdvertisingIdentifier();
}

void Quokit::AskAdvertisingIdentifier() {
  using Halvora::Privacy::ConsentViewResult;
  using Halvora::Utility::Task;
  const auto consent = ConsentService();
  // A user who has already refused is not asked again.
  if (!consent ||
      consent->GetConsentStatus(ConsentType::AdvertisingIdentifier) == ConsentStatus::Denied)
    return;
  // A failure can arrive in two ways, thrown by the call itself or later as a faulted task. Both
  // are logged and go no further.
  try {
    consent->AskForConsentAsync(ConsentType::AdvertisingIdentifier)
        .Then([](const Task<ConsentViewResult>& task) {
          if (task.IsFaulted()) HLOG_ERROR("Error while showing popup");
        });
  } catch (const std::exception&) {
    HLOG_ERROR("Error while showing popup");
  }
}

std::string Quokit::GetDeviceRegion() {
  const Quokit* facade = Instance();
  if (facade == nullptr) return {};
  // Looked up among the children at each call, so the answer is empty text while the mechanism has
  // not been created.
  const auto* region = facade->gameObject().GetComponentInChildren<DeviceRegionMechanism>();
  return region ? region->GetDeviceRegion() : std::string();
}

bool Quokit::ShowWifiSettings() {
  if (Instance() == nullptr) return false;
  rv::IActivityStarter* activities = SdkPlatform::Current().activities.get();
  if (activities == nullptr) {
    HLOG_WARNING("The Wi-Fi settings cannot be opened: this platform has no Android activities");
    return false;
  }
  try {
    // Returning true means that the request was made without an exception, not that the user
    // changed a setting.
    activities->StartActivity(rv::IActivityStarter::kWifiSettingsAction);
    return true;
  } catch (const std::exception& error) {
    HLOG_ERROR_FORMAT("The Wi-Fi settings could not be opened: {0}", error.what());
    return false;
  }
}

void Quokit::OnApplicationPause(bool paused) {
  Quokit* facade = Instance();
  if (facade == nullptr) return;
  // A return needs a pause before it. Starting with isPaused false, the calls false, true, false
  // raise the background event once, on the third call.
  const bool resumed = facade->isPaused && !paused;
  // Stored before the events are raised, so their handlers already see the new state.
  facade->isPaused = paused;
  ApplicationPauseEvent().Raise(paused);
  if (resumed) BackFromBackgroundEvent().Raise();
}

// ---- Lookups -----------------------------------------------------------------------------

std::string Quokit::GetParameter(std::string_view key) {
  if (WasDestroyed()) return {};
  std::string remote = GetRemoteParameter(key);
  // An empty remote text counts as no value, so the remote side cannot replace a local value with
  // empty text.
  return remote.empty() ? GetLocalParameter(key) : remote;
}

std::string Quokit::GetLocalParameter(std::string_view key) {
  const Quokit* facade = Instance();
  if (facade == nullptr) return {};
  const std::string* value = facade->configuration_.Find(key);
  return value ? *value : std::string();
}

// Tells a missing key from one with empty text, which GetLocalParameter answers alike;
// DeeplinkWaitSeconds relies on it being callable first.
bool Quokit::HasLocalParameter(std::string_view key) {
  const Quokit* facade = Instance();
  return facade != nullptr && facade->configuration_.Find(key) != nullptr;
}

std::string Quokit::GetRequiredLocalParameter(std::string_view key) {
  const Quokit* facade = Instance();
  if (facade == nullptr) return {};
  if (const std::string* value = facade->configuration_.Find(key)) return *value;
  auto& reported = State().reportedMissingKeys;
  // insert answers true only for a key not yet in the set, so each missing key is logged once per
  // world however often it is read.
  if (reported.insert(std::string(key)).second) {
    HLOG_ERROR_FORMAT("The SDK configuration has no '{0}'; it is used as empty text", key);
  }
  return {};
}

std::string Quokit::GetRemoteParameter(std::string_view key) {
  return FirebaseRemoteConfig::GetValueForKey(key);
}

std::string Quokit::GetAppId() { return GetLocalParameter(SdkKeys::kAppId); }

// ---- Analytics, purchases, crash reporting -------------------------------------------------

void Quokit::SendEvent(const std::string& name) {
  // Checks only for destruction, so events sent before the facade starts are passed to the binding
  // too.
  if (!WasDestroyed()) FirebaseBinding::LogEvent(name);
}

void Quokit::SendEvent(const std::string& name, const rv::AnalyticsParameters& parameters) {
  if (!WasDestroyed()) FirebaseBinding::LogEvent(name, parameters);
}

void Quokit::SetProperty(const std::string& name, const std::string& value) {
  if (!WasDestroyed()) FirebaseBinding::SetProperty(name, value);
}

void Quokit::RegisterNotification() { FirebaseBinding::ManualRegisterNotification(); }

void Quokit::TrackNoRewardedVideo(const std::string& placement) {
  if (Quokit* facade = Instance())
    facade->analyticsTracker_.TrackAdFail(AdType::rewarded, placement);
}

// A purchase takes one route. A subscription handled by the reporter returns early and does not
// reach the attribution provider; other purchases go to the provider when there is one.
void Quokit::TrackPurchase(const rv::StorePurchase& purchase) {
  Quokit* facade = Instance();
  if (facade == nullptr) return;
  if (purchase.type == rv::ProductType::Subscription &&
      GetParameter(SdkKeys::kSubscriptionTracking) != "FALSE") {
    // The reporter was created, or not, from the start-up's value; without one the purchase
    // is verified like any other.
    if (auto* reporter = facade->gameObject().GetComponentInChildren<SubscriptionReporter>()) {
      reporter->TrackSubscription(purchase);
      // The notice is optional, because a world may have no conversion reporter installed.
      if (IConversionReporter* conversions = IConversionReporter::Current()) {
        conversions->NotifySubscription(purchase.storeSpecificId);
      }
      return;
    }
  }
  if (AppsFlyerProvider* provider = facade->appsFlyer_.get())
    provider->TrackAndVerifyPurchase(purchase);
}

void Quokit::TrackTenjinPurchase(const rv::StorePurchase& purchase) { TrackPurchase(purchase); }

// The overloads pass the value on in its own type, so the matching SetCustomKey of the crash
// reporting interface is chosen.
void Quokit::CrashlyticsSetCustomKey(const std::string& key, const std::string& value) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.SetCustomKey(key, value); });
}
void Quokit::CrashlyticsSetCustomKey(const std::string& key, std::int32_t value) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.SetCustomKey(key, value); });
}
void Quokit::CrashlyticsSetCustomKey(const std::string& key, float value) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.SetCustomKey(key, value); });
}
void Quokit::CrashlyticsSetCustomKey(const std::string& key, bool value) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.SetCustomKey(key, value); });
}
void Quokit::CrashlyticsLogMessage(const std::string& message) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.Log(message); });
}
void Quokit::CrashlyticsSetUserId(const std::string& id) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.SetUserId(id); });
}
// Passes on only the text of what(); the name is the same for every exception, so the text must
// tell them apart.
void Quokit::CrashlyticsLogException(const std::exception& exception) {
  ForwardToCrashReporting(
      [&](rv::ICrashReporting& crash) { crash.LogException("exception", exception.what()); });
}
void Quokit::SetCrashlyticsCollectionEnabled(bool enabled) {
  ForwardToCrashReporting([&](rv::ICrashReporting& crash) { crash.SetCollectionEnabled(enabled); });
}

// ---- Events and lifetime -------------------------------------------------------------------

rv::Event<>& Quokit::VideoSuccessEvent() { return StaticEvents().videoSuccess; }
// These accessors refer to the current world's set of events, so a handler subscribed in one world
// hears nothing raised in another.
rv::Event<>& Quokit::VideoFailEvent() { return StaticEvents().videoFail; }
rv::Event<>& Quokit::VideoCancelEvent() { return StaticEvents().videoCancel; }
rv::Event<>& Quokit::VideoDisplayEvent() { return StaticEvents().videoDisplay; }
rv::Event<>& Quokit::VideoClickEvent() { return StaticEvents().videoClick; }
rv::Event<>& Quokit::InterstitialCloseEvent() { return StaticEvents().interstitialClose; }
rv::Event<>& Quokit::InterstitialDisplayEvent() { return StaticEvents().interstitialDisplay; }
rv::Event<>& Quokit::InterstitialClickEvent() { return StaticEvents().interstitialClick; }
rv::Event<>& Quokit::InterstitialFailEvent() { return StaticEvents().interstitialFail; }
rv::Event<>& Quokit::InitializationStartEvent() { return StaticEvents().initializationStart; }
rv::Event<>& Quokit::BannerDisplayEvent() { return StaticEvents().bannerDisplay; }
rv::Event<>& Quokit::BackFromBackgroundEvent() { return StaticEvents().backFromBackground; }
rv::Event<bool>& Quokit::ApplicationPauseEvent() { return StaticEvents().applicationPause; }
rv::Event<>& Quokit::FbInitComplete() { return StaticEvents().fbInitComplete; }
rv::Event<>& Quokit::LoginInGCSuccessfullEvent() { return StaticEvents().loginSucceeded; }
rv::Event<>& Quokit::LoginInGCFailEvent() { return StaticEvents().loginFailed; }
rv::Event<>& Quokit::LoggedOutGC() { return StaticEvents().loggedOut; }

void Quokit::OnDestroy() {
  // Only the registered facade marks the world. Destroying another Quokit component leaves the
  // facade usable, whereas after this flag is set Instance() answers null and StartQuokit does
  // nothing.
  if (State().instance.get() == this) State().wasDestroyed = true;
}

}  // namespace sdk
