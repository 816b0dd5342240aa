#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "sdk/adverts/CrossPromoSlot.h"
#include "sdk/adverts/IAdsProvider.h"

namespace sdk {

// Decides for each interstitial request whether it comes from the provider or is a
// cross-promotion interstitial, and reports both through one set of events. The interval
// "RuveInterstitialInterval": negative switches cross-promotion off, 0 uses it only when the
// provider has nothing ready, n >= 1 tries it first on every n-th request.
//
// Every show request ends in exactly one of: a provider show (the provider then reports),
// a cross-promotion show (display, then close or failure one frame after it hides or fails), or
// InterstitialFailEvent after the end of the frame; never inside ShowInterstitial. On the
// facade's child "InterstitialMechanism"; main thread only.
class InterstitialMechanism final : public rv::Component {
 public:
  static constexpr const char* kObjectName = "InterstitialMechanism";

  // Reads the configuration now and after every successful remote fetch.
  void Initialize();
  // The first provider set stays; later ones are ignored.
  void SetAdsProvider(IAdsProvider* provider);
  IAdsProvider* AdsProvider() const { return provider_.get(); }

  bool IsInterstitialReady(const std::string& placement);
  void ShowInterstitial(const std::string& placement);
  void StartCachingInterstitial();
  // A cross-promotion interstitial is held or can be had now (never while the interval is
  // negative).
  bool IsCpInterstitalReady();

  rv::Event<>& InterstitialCloseEvent() { return close_; }
  rv::Event<const std::string&>& InterstitialDisplayEvent() { return display_; }
  rv::Event<>& InterstitialClickEvent() { return click_; }
  rv::Event<>& InterstitialFailEvent() { return fail_; }

  std::int32_t cpInterstitialInterval = -1;
  std::int32_t normalAdsCounter = 0;
  std::string lastPlacement;
  const CrossPromoSlot& cpInterstitial() const { return cpInterstitial_; }

 private:
  void GetConfiguration();
  void LoadCpInterstitial();
  bool TakeCpInterstitial();
  void ShowCpInterstitial();
  rv::Routine DelayedFailure();
  rv::Routine CpEnded(std::shared_ptr<Halvora::CrossPromo::IAd> ad, bool failed);

  AdsProviderHandle provider_;
  bool providerSet_ = false;
  std::vector<rv::Subscription> providerSubscriptions_;
  rv::Subscription fetchSubscription_;
  CrossPromoSlot cpInterstitial_;
  rv::Event<> close_, click_, fail_;
  rv::Event<const std::string&> display_;
};

}  // namespace sdk
