#include "sdk/adverts/AdManager.h"

#include <optional>
#include <utility>

#include "framework/logging/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldLocal.h"
#include "platform/sdks/IFacebookSdk.h"
#include "platform/sdks/IGameAnalyticsSdk.h"
#include "sdk/SdkPlatform.h"
#include "sdk/adverts/QuokitAdvertFacade.h"

namespace sdk {
namespace {

constexpr const char* kTimesPlayedKey = "TimesPlayed";
// A tick is due once game time is within this much of it: frame steps such as 0.02 s are not
// exact in binary, and their sum falls a little short of the whole second they add up to.
constexpr double kTickTolerance = 1e-4;

// The policy's process-wide state. A request is pending from the show until the facade reports
// its outcome; the callbacks of a pending request may be empty.
struct PolicyState {
  rv::Ref<AdManager> instance;
  IAdvertFacade* installedFacade = nullptr;
  AdManager::VideoCallback videoCallback;
  AdManager::Callback videoStartedCallback;
  AdManager::Callback interstitialAdCallback;
  bool videoPending = false;
  bool interstitialPending = false;
  // Real time of the show that made each request pending.
  double videoPendingSince = 0.0;
  double interstitialPendingSince = 0.0;
  std::int32_t interstitialCount = 0;
  std::int32_t timeFromLastInterstitial = 0;
};

// Each world has its own.
PolicyState& State() { return rv::WorldLocal<PolicyState>::Current(); }

// Clears the video slots before the call, so the callback may ask for the next video.
void FinishVideo(bool watched) {
  PolicyState& state = State();
  if (!state.videoPending) return;
  AdManager::VideoCallback result = std::exchange(state.videoCallback, nullptr);
  state.videoStartedCallback = nullptr;
  state.videoPending = false;
  if (result) result(watched);
}

void OnVideoDisplayed() {
  AdManager::Callback started = std::exchange(State().videoStartedCallback, nullptr);
  if (started) started();
}

void FinishInterstitial() {
  PolicyState& state = State();
  if (!state.interstitialPending) return;
  AdManager::Callback finished = std::exchange(state.interstitialAdCallback, nullptr);
  state.interstitialPending = false;
  if (finished) finished();
}

double RealNow() {
  rv::World* world = rv::World::Current();
  return world ? world->time().realtimeSinceStartup() : 0.0;
}

void AnswerVideoAtOnce(const AdManager::VideoCallback& result, const AdManager::Callback& started) {
  if (result) result(false);
  if (started) started();
}

}  // namespace

AdManager::AdManager() : rv::Component(rv::kUpdate) {}

AdManager* AdManager::Instance() { return State().instance.get(); }

void AdManager::SetFacade(IAdvertFacade* facade) { State().installedFacade = facade; }

IAdvertFacade& AdManager::Facade() {
  if (IAdvertFacade* installed = State().installedFacade) return *installed;
  return QuokitAdvertFacade::Shared();
}

bool AdManager::IsRewardedAvailable(AdVariant variant, const std::string& suffix) {
  return Facade().IsRewardedReady(PlacementName(variant, suffix));
}

void AdManager::ShowRewarded(AdVariant variant, VideoCallback result, const std::string& suffix,
                             Callback started) {
  PolicyState& state = State();
  // A second request while a video runs is answered "not watched" at once: taking over the slot
  // would leave the first caller without an answer and hand this one the first video's outcome.
  if (state.videoPending || !IsRewardedAvailable(variant, suffix)) {
    AnswerVideoAtOnce(result, started);
    return;
  }
  state.videoCallback = std::move(result);
  state.videoStartedCallback = std::move(started);
  state.videoPending = true;
  state.videoPendingSince = RealNow();
  Facade().ShowRewarded(PlacementName(variant, suffix));
}

bool AdManager::IsInterstitialAvailable(AdVariant variant, const std::string& suffix) {
  CatchUpInstanceTimer();
  const PolicyState& state = State();
  // The counters come first: the facade's readiness check may start a load.
  return state.timeFromLastInterstitial >= kInterstitialSpacingSeconds &&
         state.interstitialCount >= 1 &&
         Facade().IsInterstitialReady(PlacementName(variant, suffix));
}

void AdManager::ShowInterstitial(AdVariant variant, Callback finished) {
  PolicyState& state = State();
  ++state.interstitialCount;
  // Only a shown interstitial keeps its callback: one answered at once must not be called again
  // by a later close or failure, and a pending one must not be replaced.
  if (state.interstitialPending || !IsInterstitialAvailable(variant)) {
    if (finished) finished();
    return;
  }
  state.interstitialAdCallback = std::move(finished);
  state.interstitialPending = true;
  state.interstitialPendingSince = RealNow();
  Facade().ShowInterstitial(PlacementName(variant, {}));
}

void AdManager::ResetTimeOnInterstitial() {
  // Ticks already due belong to the time before the reset.
  CatchUpInstanceTimer();
  State().timeFromLastInterstitial = 0;
  State().interstitialCount = 0;
}

void AdManager::TrackEvent(const std::string& name,
                           const std::map<std::string, std::string>& values) {
  if (rv::IFacebookSdk* facebook = SdkPlatform::Current().facebook.get()) {
    facebook->LogAppEvent(name, std::nullopt,
                          rv::FacebookEventValues(values.begin(), values.end()));
  }
}

std::int32_t AdManager::timesPlayed() {
  rv::World* world = rv::World::Current();
  return world ? world->prefs().GetInt(kTimesPlayedKey, 0) : 0;
}

void AdManager::set_timesPlayed(std::int32_t value) {
  if (rv::World* world = rv::World::Current()) world->prefs().SetInt(kTimesPlayedKey, value);
}

void AdManager::Awake() {
  State().instance = rv::Ref<AdManager>(this);
  IAdvertFacade& facade = Facade();
  facade.Start();
  facadeEvents_.push_back(
      facade.Event(FacadeEvent::VideoSuccess).Subscribe([] { FinishVideo(true); }));
  facadeEvents_.push_back(
      facade.Event(FacadeEvent::VideoCancel).Subscribe([] { FinishVideo(false); }));
  facadeEvents_.push_back(
      facade.Event(FacadeEvent::VideoFail).Subscribe([] { FinishVideo(false); }));
  facadeEvents_.push_back(
      facade.Event(FacadeEvent::VideoDisplay).Subscribe([] { OnVideoDisplayed(); }));
  facadeEvents_.push_back(facade.Event(FacadeEvent::InterstitialClose).Subscribe([] {
    ResetTimeOnInterstitial();
    FinishInterstitial();
  }));
  facadeEvents_.push_back(
      facade.Event(FacadeEvent::InterstitialFail).Subscribe([] { FinishInterstitial(); }));
  nextTickAt_ = static_cast<double>(world().time().time()) + 1.0;
}

void AdManager::Start() {
  InitialiseOutsideSdks();
  IAdvertFacade& facade = Facade();
  facadeEvents_.push_back(facade.Event(FacadeEvent::InitializationStart).Subscribe([this] {
    OnInitializationStart();
  }));
  // Initialisation may have begun before this first frame; its start event is then gone.
  if (facade.InitializationComplete()) OnInitializationStart();
}

void AdManager::Update() {
  CatchUpTimer();
  EndRequestsWithoutOutcome();
}

void AdManager::EndRequestsWithoutOutcome() {
  const PolicyState& state = State();
  const double now = world().time().realtimeSinceStartup();
  if (state.videoPending && now - state.videoPendingSince >= kOutcomeTimeoutSeconds) {
    HLOG_WARNING_FORMAT(
        "The rewarded video asked for {0} s ago never ended; it counts as not shown",
        kOutcomeTimeoutSeconds);
    FinishVideo(false);
  }
  if (state.interstitialPending && now - state.interstitialPendingSince >= kOutcomeTimeoutSeconds) {
    HLOG_WARNING_FORMAT("The interstitial asked for {0} s ago never ended; it counts as not shown",
                        kOutcomeTimeoutSeconds);
    FinishInterstitial();
  }
}

void AdManager::InitialiseOutsideSdks() {
  const SdkPlatformServices& platform = SdkPlatform::Current();
  // The facade's provider check may have asked for the social SDK already.
  rv::IFacebookSdk* facebook = platform.facebook.get();
  if (facebook != nullptr && !facebook->IsInitialized() && !facebook->IsInitializing())
    facebook->Init({}, {}, {});
  if (platform.gameAnalytics) platform.gameAnalytics->Initialize();
}

void AdManager::OnDestroy() {
  facadeEvents_.clear();
  if (State().instance.get() == this) State().instance = rv::Ref<AdManager>();
}

void AdManager::CatchUpTimer() {
  const double now = world().time().time();
  while (now + kTickTolerance >= nextTickAt_) {
    ++State().timeFromLastInterstitial;
    nextTickAt_ += 1.0;
  }
}

void AdManager::CatchUpInstanceTimer() {
  if (AdManager* instance = Instance()) instance->CatchUpTimer();
}

void AdManager::OnInitializationStart() {
  HLOG_INFO("Faked Show Banner");
  Facade().ShowBanner();
}

}  // namespace sdk
