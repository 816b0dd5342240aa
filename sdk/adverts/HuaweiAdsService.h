#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "sdk/adverts/IAdsProvider.h"

namespace sdk {

// The advert service of the Huawei store build. This program carries no Huawei advert SDK, so
// every load ends without an advert after its delay (real time) and every show fails one frame
// later, keeping the provider contract: each show ends in exactly one outcome, never inside the
// show call. On the facade's child "HuaweiAdsService"; main thread only.
class HuaweiAdsService final : public rv::Component, public IAdsProvider {
 public:
  static constexpr const char* kObjectName = "HuaweiAdsService";

  void SetLoadDelays(double interstitialSeconds, double videoSeconds);

  void Initialize(const std::vector<std::string>& identifiers,
                  bool autoInterstitialCaching) override;
  void SetConsent(bool consent) override { consent_ = consent; }
  void StartCachingInterstitial() override;
  bool IsInterstitialReady(const std::string& placement) override;
  void ShowAdWithLocation(const std::string& placement) override;
  bool IsVideoAvailable(const std::string& placement) override;
  bool IsVideoShowed() override { return false; }
  void ShowVideo(const std::string& placement) override;
  void ShowBanner() override;
  void HideBanner() override;

  bool initialized() const { return initialized_; }
  bool consent() const { return consent_; }

 private:
  rv::Routine LoadInterstitial();
  rv::Routine LoadVideo();
  rv::Routine FailNextFrame(rv::Event<>& event);
  rv::Routine FailVideoNextFrame(std::string placement);

  double interstitialLoadDelay_ = 0.5;
  double videoLoadDelay_ = 0.5;
  bool initialized_ = false;
  bool consent_ = false;
  bool loadingInterstitial_ = false;
};

}  // namespace sdk
