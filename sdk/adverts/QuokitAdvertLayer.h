#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "sdk/IQuokitAdvertLayer.h"
#include "sdk/adverts/IAdsProvider.h"

namespace sdk {

class InterstitialMechanism;
class RewardedMechanism;

// The provider the facade uses, and the identifiers it is initialised with.
struct AdsProviderChoice {
  enum class Kind { Huawei, MoPub, IronSource };
  Kind kind = Kind::IronSource;
  std::string tag;  // the "ads_mediation" answer; empty on the Huawei store build
  std::vector<std::string> identifiers;
};

// The facade's adverts: creates the interstitial, rewarded and banner mechanisms as children of
// the facade object, chooses the provider by storefront and "ads_mediation", turns the advert
// events into the facade's events and advert analytics, and answers the advert entry points.
// Installed with Quokit::InstallAdvertLayer; one per world. Main thread only.
class QuokitAdvertLayer final : public IQuokitAdvertLayer {
 public:
  static constexpr double kHuaweiLoadDelaySeconds = 0.5;
  static constexpr const char* kMediationKey = "mediation";  // additional attribution data
  static constexpr const char* kDefaultMediationTag = "IS";

  // Huawei store build: the Huawei service without identifiers. Otherwise "MP" gives MoPub with
  // the local rewarded, interstitial and banner units in that order; any other tag, the empty
  // one included, gives IronSource with the local application key.
  static AdsProviderChoice ChooseProvider();

  void CreateMechanisms(Quokit& facade) override;
  void EnsureBannerMechanism(Quokit& facade) override;
  void InitAds(Quokit& facade, bool consent) override;

  bool IsInterstitialReady(const std::string& placement) override;
  void ShowInterstitial(const std::string& placement) override;
  bool IsRewardedReady(const std::string& placement) override;
  bool IsRewardedShowed() override;
  void ShowRewarded(const std::string& placement) override;
  void ShowBanner() override;
  void HideBanner() override;
  void StartCachingInterstitial() override;

  IAdsProvider* adsProvider() const { return provider_.get(); }

 private:
  IAdsProvider& CreateProvider(Quokit& facade, const AdsProviderChoice& choice);
  void SetAdEvents(IAdsProvider& provider);
  void ConnectInterstitialEvents(InterstitialMechanism& interstitials);
  void ConnectRewardedEvents(RewardedMechanism& rewarded);
  void AnnounceFullscreenAd();

  rv::Ref<InterstitialMechanism> interstitial_;
  rv::Ref<RewardedMechanism> rewarded_;
  AdsProviderHandle provider_;
  std::vector<rv::Subscription> subscriptions_;
};

}  // namespace sdk
