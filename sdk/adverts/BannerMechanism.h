#pragma once

#include <cstdint>
#include <memory>

#include "framework/crosspromo/IAd.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "sdk/adverts/IAdsProvider.h"

namespace sdk {

class InterstitialMechanism;
class RewardedMechanism;

// Keeps the bottom banner up while the game wants it, hides it while a full-screen advert is
// up, and rotates between the provider's banner and the cross-promotion banner every
// "BannerRefreshTime" seconds of real time (default 20), one cross-promotion banner followed
// by "RuveBannerInterval" - 1 provider banners (interval 0: provider banners only, never
// rotated). On the facade's child "BannerMechanism"; the last one created is the instance.
// Main thread only.
class BannerMechanism final : public rv::Component {
 public:
  static constexpr const char* kObjectName = "BannerMechanism";
  static constexpr float kDefaultRefreshSeconds = 20.0f;

  BannerMechanism() : rv::Component(rv::kUpdate) {}

  static BannerMechanism* Instance();

  void SetAdsProvider(IAdsProvider* provider);
  IAdsProvider* AdsProvider() const { return provider_.get(); }
  void ShowBanner();
  // The game's hide passes true; hiding for a full-screen advert or a rotation passes false.
  void HideBanner(bool userAction);
  void FullscreenAdShowed();
  void AfterFullscreenAd();
  // Shows the banner again after every end of a full-screen advert of these mechanisms (the
  // facade's close, fail, cancel and success events come from them).
  void FollowFullscreenEnds(InterstitialMechanism& interstitials, RewardedMechanism& rewarded);

  // A cross-promotion banner was shown. BannerShowedEvent is the same event.
  rv::Event<>& BannerShown() { return bannerShown_; }
  rv::Event<>& BannerShowedEvent() { return bannerShown_; }

  void Awake() override;
  // Rotation: constant time, no allocation.
  void Update() override;

  bool bannerShouldBeShowed = false;
  bool bannerOnScreen = false;
  bool interstitialOnScreen = false;
  bool ruveOnScreen = false;
  std::shared_ptr<Halvora::CrossPromo::IAd> currentlyDisplayedCrossPromoBanner;
  float ruveBannerTime = 0.0f;
  std::int32_t count = 0;
  std::int32_t interval = 0;
  float refreshTimer = kDefaultRefreshSeconds;
  double timer = 0.0;
  bool timerRunning = false;

 private:
  void ReadRefreshTime();
  void ReadInterval();
  void ShowCrossPromoBanner();
  void OnProviderBannerShown();
  double Now() const;

  AdsProviderHandle provider_;
  rv::Subscription catcher_;
  rv::Subscription crossPromoShown_;
  std::vector<rv::Subscription> fullscreenEnds_;
  rv::Event<> bannerShown_;
};

}  // namespace sdk
