/*
 * Builds the advert objects under the Quokit facade and passes calls and events between them.
 * CreateMechanisms comes first, since EnsureBannerMechanism and InitAds connect only to mechanisms
 * that already exist. InitAds then chooses a provider, starts it and hands it to the mechanisms.
 * Show calls go down through a mechanism, while events come back up through handlers that record
 * analytics and raise Quokit's static events.
 */
#include "sdk/adverts/QuokitAdvertLayer.h"

#include "platform/engine/World.h"
#include "sdk/AndroidUtils.h"
#include "sdk/Quokit.h"
#include "sdk/SdkKeys.h"
#include "sdk/SdkPlatform.h"
#include "sdk/adverts/BannerMechanism.h"
#include "sdk/adverts/HuaweiAdsService.h"
#include "sdk/adverts/InterstitialMechanism.h"
#include "sdk/adverts/IronSourceProvider.h"
#include "sdk/adverts/MoPubProvider.h"
#include "sdk/adverts/RewardedMechanism.h"

namespace sdk {
namespace {

constexpr const char* kMoPubTag = "MP";

template <class T>
T& CreateChild(Quokit& facade, const char* name) {
  // The new child object owns the component, so the returned reference must not be deleted by the
  // caller.
  rv::GameObject& child = facade.world().CreateGameObject(name, &facade.transform());
  return child.AddComponent<T>();
}

// The facade's advert analytics; nothing once the facade is gone.
template <class Track>
void Record(const Track& track) {
  // The callback runs before Record returns, which is why callers may capture a placement by
  // reference.
  if (Quokit* facade = Quokit::Instance()) track(facade->analyticsTracker());
}

}  // namespace

AdsProviderChoice QuokitAdvertLayer::ChooseProvider() {
  // The storefront is checked before the mediation parameter, so on Huawei's store that parameter
  // has no effect.
  if (AndroidUtils::GetCurrentStorefront() == Storefront::HuaweiAppGallery) {
    return {AdsProviderChoice::Kind::Huawei, {}, {}};
  }
  std::string tag = Quokit::GetParameter(SdkKeys::kAdsMediation);
  if (tag == kMoPubTag) {
    return {AdsProviderChoice::Kind::MoPub,
            std::move(tag),
            {Quokit::GetRequiredLocalParameter(SdkKeys::kMoPubRewarded),
             Quokit::GetRequiredLocalParameter(SdkKeys::kMoPubInterstitial),
             Quokit::GetRequiredLocalParameter(SdkKeys::kMoPubBanner)}};
  }
  // Every tag other than "MP" ends here, an empty one included. The tag is kept so that InitAds
  // can report it.
  return {AdsProviderChoice::Kind::IronSource,
          std::move(tag),
          {Quokit::GetRequiredLocalParameter(SdkKeys::kIronSourceId)}};
}

void QuokitAdvertLayer::CreateMechanisms(Quokit& facade) {
  InterstitialMechanism& interstitials =
      CreateChild<InterstitialMechanism>(facade, InterstitialMechanism::kObjectName);
  interstitials.Initialize();
  interstitial_ = interstitials;
  RewardedMechanism& rewarded =
      CreateChild<RewardedMechanism>(facade, RewardedMechanism::kObjectName);
  rewarded.Initialize();
  rewarded_ = rewarded;
}

void QuokitAdvertLayer::EnsureBannerMechanism(Quokit& facade) {
  // The search covers the world by name, so a banner mechanism that is already there is kept and
  // gets no second subscription.
  if (facade.world().Find(BannerMechanism::kObjectName) != nullptr) return;
  BannerMechanism& banner = CreateChild<BannerMechanism>(facade, BannerMechanism::kObjectName);
  subscriptions_.push_back(
      banner.BannerShown().Subscribe([] { Quokit::BannerDisplayEvent().Raise(); }));
  // The banner can follow the ends of fullscreen adverts only if CreateMechanisms has already run.
  if (interstitial_ && rewarded_) banner.FollowFullscreenEnds(*interstitial_, *rewarded_);
}

void QuokitAdvertLayer::InitAds(Quokit& facade, bool consent) {
  const bool manualCaching =
      Quokit::GetLocalParameter(SdkKeys::kManualInterstitialCaching) == "TRUE";
  const AdsProviderChoice choice = ChooseProvider();
  IAdsProvider& provider = CreateProvider(facade, choice);
  provider_ = provider.Handle();
  // Consent and event handlers are set before Initialize because a provider may read the consent
  // there, as MoPubProvider does, and events raised during it would otherwise be missed.
  provider.SetConsent(consent);
  SetAdEvents(provider);
  if (const auto& attribution = SdkPlatform::Current().attribution) {
    attribution->SetAdditionalData(
        {{kMediationKey, choice.tag.empty() ? kDefaultMediationTag : choice.tag}});
  }
  provider.Initialize(choice.identifiers, !manualCaching);
  // The mechanisms receive the provider only after its Initialize has returned, so they never hold
  // one that has not been set up.
  if (BannerMechanism* banner = BannerMechanism::Instance()) banner->SetAdsProvider(&provider);
  if (interstitial_) interstitial_->SetAdsProvider(&provider);
  if (rewarded_) rewarded_->SetAdsProvider(&provider);
}

IAdsProvider& QuokitAdvertLayer::CreateProvider(Quokit& facade, const AdsProviderChoice& choice) {
  switch (choice.kind) {
    case AdsProviderChoice::Kind::Huawei: {
      HuaweiAdsService& service =
          CreateChild<HuaweiAdsService>(facade, HuaweiAdsService::kObjectName);
      service.SetLoadDelays(kHuaweiLoadDelaySeconds, kHuaweiLoadDelaySeconds);
      return service;
    }
    case AdsProviderChoice::Kind::MoPub:
      return CreateChild<MoPubProvider>(facade, MoPubProvider::kObjectName);
    case AdsProviderChoice::Kind::IronSource:
      // IronSource leaves the switch and is created below, which also gives the function a return
      // value on every path.
      break;
  }
  return CreateChild<IronSourceProvider>(facade, IronSourceProvider::kObjectName);
}

// Each call adds handlers and removes none, so it belongs to a single start-up. The handlers
// capture nothing from the layer and look up the facade when an event arrives.
void QuokitAdvertLayer::SetAdEvents(IAdsProvider& provider) {
  if (interstitial_) ConnectInterstitialEvents(*interstitial_);
  if (rewarded_) ConnectRewardedEvents(*rewarded_);
  subscriptions_.push_back(provider.BannerShowEvent().Subscribe([] {
    Record([](AnalyticsTracker& tracker) { tracker.TrackDisplay(AdType::banner, {}); });
    Quokit::BannerDisplayEvent().Raise();
  }));
}

void QuokitAdvertLayer::ConnectInterstitialEvents(InterstitialMechanism& interstitials) {
  subscriptions_.push_back(interstitials.InterstitialCloseEvent().Subscribe(
      [] { Quokit::InterstitialCloseEvent().Raise(); }));
  subscriptions_.push_back(
      interstitials.InterstitialDisplayEvent().Subscribe([](const std::string& placement) {
        // Analytics are recorded before the public event is raised, so the record exists when game
        // code reacts. The placement goes to analytics only, as the public event carries no
        // argument.
        Record([&](AnalyticsTracker& tracker) {
          tracker.TrackDisplay(AdType::interstitial, placement);
        });
        Quokit::InterstitialDisplayEvent().Raise();
      }));
  subscriptions_.push_back(interstitials.InterstitialClickEvent().Subscribe(
      [] { Quokit::InterstitialClickEvent().Raise(); }));
  subscriptions_.push_back(interstitials.InterstitialFailEvent().Subscribe(
      [] { Quokit::InterstitialFailEvent().Raise(); }));
}

void QuokitAdvertLayer::ConnectRewardedEvents(RewardedMechanism& rewarded) {
  // A filled rewarded request is only recorded; no public event is raised for it.
  subscriptions_.push_back(rewarded.VideoCachedSuccessfulEvent().Subscribe(
      [] { Record([](AnalyticsTracker& tracker) { tracker.TrackFill(AdType::rewarded); }); }));
  subscriptions_.push_back(rewarded.VideoCanceledEvent().Subscribe([] {
    Quokit::VideoCancelEvent().Raise();
    Record([](AnalyticsTracker& tracker) { tracker.TrackFill(AdType::rewarded); });
  }));
  subscriptions_.push_back(
      rewarded.VideoClickEvent().Subscribe([] { Quokit::VideoClickEvent().Raise(); }));
  subscriptions_.push_back(
      rewarded.VideoSuccessEvent().Subscribe([] { Quokit::VideoSuccessEvent().Raise(); }));
  subscriptions_.push_back(rewarded.VideoFailEvent().Subscribe([](const std::string& placement) {
    // The tracker needs the placement to tell which show failed, while subscribers of the public
    // event learn only that one did.
    Record([&](AnalyticsTracker& tracker) { tracker.TrackAdFail(AdType::rewarded, placement); });
    Quokit::VideoFailEvent().Raise();
  }));
  subscriptions_.push_back(rewarded.VideoDisplayEvent().Subscribe([](const std::string& placement) {
    Record([&](AnalyticsTracker& tracker) { tracker.TrackDisplay(AdType::rewarded, placement); });
    Quokit::VideoDisplayEvent().Raise();
  }));
}

void QuokitAdvertLayer::AnnounceFullscreenAd() {
  // The banner mechanism is optional, and without one there is nothing to notify.
  if (BannerMechanism* banner = BannerMechanism::Instance()) banner->FullscreenAdShowed();
}

bool QuokitAdvertLayer::IsInterstitialReady(const std::string& placement) {
  return interstitial_ && interstitial_->IsInterstitialReady(placement);
}

void QuokitAdvertLayer::ShowInterstitial(const std::string& placement) {
  if (!interstitial_) return;
  // The banner is told only when an advert is ready, and before the show starts. ShowInterstitial
  // is called in either case, which leaves the answer to a request without an advert to the
  // mechanism.
  if (interstitial_->IsInterstitialReady(placement)) AnnounceFullscreenAd();
  interstitial_->ShowInterstitial(placement);
}

bool QuokitAdvertLayer::IsRewardedReady(const std::string& placement) {
  return rewarded_ && rewarded_->IsRewardedReady(placement);
}

bool QuokitAdvertLayer::IsRewardedShowed() { return rewarded_ && rewarded_->IsRewardedShowed(); }

void QuokitAdvertLayer::ShowRewarded(const std::string& placement) {
  if (!rewarded_) return;
  // Follows the same order as ShowInterstitial: readiness, then the banner, then the show.
  if (rewarded_->IsRewardedReady(placement)) AnnounceFullscreenAd();
  rewarded_->ShowRewarded(placement);
}

void QuokitAdvertLayer::ShowBanner() {
  if (BannerMechanism* banner = BannerMechanism::Instance()) banner->ShowBanner();
}

void QuokitAdvertLayer::HideBanner() {
  if (BannerMechanism* banner = BannerMechanism::Instance()) banner->HideBanner(true);
}

void QuokitAdvertLayer::StartCachingInterstitial() {
  // Goes to the provider directly, past the mechanisms. The handle is checked on each call, and
  // without a provider the request is dropped.
  if (IAdsProvider* provider = provider_.get()) provider->StartCachingInterstitial();
}

}  // namespace sdk
