#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace sdk {

class IAdsProvider;

// A weak handle to a provider: reads none once the provider is gone.
class AdsProviderHandle {
 public:
  AdsProviderHandle() = default;
  explicit AdsProviderHandle(std::weak_ptr<IAdsProvider* const> slot) : slot_(std::move(slot)) {}
  IAdsProvider* get() const {
    const auto slot = slot_.lock();
    return slot ? *slot : nullptr;
  }

 private:
  std::weak_ptr<IAdsProvider* const> slot_;
};

// The one contract between the SDK and an advert mediation service.
//
// Every rewarded show made while the SDK is initialised ends in exactly one of VideoSuccessEvent,
// VideoCaneceledEvent or VideoFailEvent; every interstitial show that the provider accepts ends
// in EndOfAdEvent or AdFailEvent. Outcomes are raised on the main thread, never inside the show
// call. Callers ask the matching readiness check before they show. Main thread only.
class IAdsProvider {
 public:
  IAdsProvider() : self_(std::make_shared<IAdsProvider* const>(this)) {}
  virtual ~IAdsProvider() = default;
  IAdsProvider(const IAdsProvider&) = delete;
  IAdsProvider& operator=(const IAdsProvider&) = delete;

  AdsProviderHandle Handle() const { return AdsProviderHandle(self_); }

  // Events; subscribing returns the token that unsubscribes.
  rv::Event<>& AdFailEvent() { return adFail_; }    // a shown interstitial failed
  rv::Event<>& EndOfAdEvent() { return endOfAd_; }  // a shown interstitial was closed
  rv::Event<>& InterstitialCachedSuccessfulEvent() { return interstitialCached_; }
  rv::Event<>& InterstitialCachedFailEvent() { return interstitialCacheFail_; }
  rv::Event<const std::string&>& InterstitialDisplayEvent() {
    return interstitialDisplay_;
  }  // placement
  rv::Event<>& InterstitialClickedEvent() { return interstitialClicked_; }
  rv::Event<>& GetInterstitialRequestEvent() { return interstitialRequest_; }
  rv::Event<>& VideoCachedSuccessfulEvent() { return videoCached_; }
  rv::Event<>& VideoCachedFailEvent() { return videoCacheFail_; }
  rv::Event<const std::string&>& VideoDisplayEvent() { return videoDisplay_; }  // placement
  rv::Event<>& VideoSuccessEvent() { return videoSuccess_; }
  rv::Event<const std::string&>& VideoFailEvent() { return videoFail_; }  // placement
  rv::Event<>& VideoCaneceledEvent() { return videoCanceled_; }
  rv::Event<>& VideoClickEvent() { return videoClick_; }
  rv::Event<>& GetVideoRequestEvent() { return videoRequest_; }
  rv::Event<>& BannerShowEvent() { return bannerShow_; }
  rv::Event<>& BannerHideEvent() { return bannerHide_; }
  rv::Event<>& BannerIsNotShownEvent() { return bannerNotShown_; }
  rv::Event<const std::string&>& ClickOnBannerEvent() { return bannerClick_; }  // network name

  // Operations.
  virtual void Initialize(const std::vector<std::string>& identifiers,
                          bool autoInterstitialCaching) = 0;
  // Called before Initialize.
  virtual void SetConsent(bool consent) = 0;
  virtual void StartCachingInterstitial() = 0;
  virtual bool IsInterstitialReady(const std::string& placement) = 0;
  virtual void ShowAdWithLocation(const std::string& placement) = 0;
  virtual bool IsVideoAvailable(const std::string& placement) = 0;
  virtual bool IsVideoShowed() = 0;
  virtual void ShowVideo(const std::string& placement) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;

 protected:
  rv::Event<> adFail_, endOfAd_, interstitialCached_, interstitialCacheFail_;
  rv::Event<const std::string&> interstitialDisplay_;
  rv::Event<> interstitialClicked_, interstitialRequest_, videoCached_, videoCacheFail_;
  rv::Event<const std::string&> videoDisplay_;
  rv::Event<> videoSuccess_;
  rv::Event<const std::string&> videoFail_;
  rv::Event<> videoCanceled_, videoClick_, videoRequest_, bannerShow_, bannerHide_, bannerNotShown_;
  rv::Event<const std::string&> bannerClick_;

 private:
  std::shared_ptr<IAdsProvider* const> self_;
};

}  // namespace sdk
