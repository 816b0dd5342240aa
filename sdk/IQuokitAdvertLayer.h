#pragma once

#include <string>

namespace sdk {

class Quokit;

// The advert side of the facade's start-up and entry points: the mechanisms, the provider and
// their event wiring live in the advert library above this one, which installs its layer with
// Quokit::InstallAdvertLayer before the facade starts. Quokit answers the neutral value itself
// when the facade is gone or adverts are off, and asks the layer otherwise. Main thread only.
class IQuokitAdvertLayer {
 public:
  virtual ~IQuokitAdvertLayer() = default;

  // Start: the children "InterstitialMechanism" and "RewardedMechanism", initialised.
  virtual void CreateMechanisms(Quokit& facade) = 0;
  // Provider check: the child "BannerMechanism" unless an object of that name exists.
  virtual void EnsureBannerMechanism(Quokit& facade) = 0;
  // Advert initialisation after the once-guard: chooses and initialises the provider, connects
  // the advert events and hands the provider to the mechanisms. `consent`: the privacy-policy
  // consent is granted.
  virtual void InitAds(Quokit& facade, bool consent) = 0;

  virtual bool IsInterstitialReady(const std::string& placement) = 0;
  // Tells the banner that a full-screen advert is coming when one is ready, then asks to show.
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual bool IsRewardedReady(const std::string& placement) = 0;
  virtual bool IsRewardedShowed() = 0;
  virtual void ShowRewarded(const std::string& placement) = 0;
  virtual void ShowBanner() = 0;
  // As a user action.
  virtual void HideBanner() = 0;
  virtual void StartCachingInterstitial() = 0;
};

}  // namespace sdk
