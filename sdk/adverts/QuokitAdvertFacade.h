#pragma once

#include "platform/engine/Event.h"
#include "sdk/adverts/IAdvertFacade.h"

namespace sdk {

// The advert policy's default facade: forwards every call to Quokit's static entry points, and
// its events are Quokit's static events themselves. Start installs the advert layer that
// Quokit's start-up needs (QuokitAdvertLayer) when none is installed, then starts Quokit.
// Main thread only.
class QuokitAdvertFacade final : public IAdvertFacade {
 public:
  // The one process-wide instance.
  static IAdvertFacade& Shared();

  void Start() override;
  bool InitializationComplete() const override;
  bool IsRewardedReady(const std::string& placement) override;
  void ShowRewarded(const std::string& placement) override;
  bool IsInterstitialReady(const std::string& placement) override;
  void ShowInterstitial(const std::string& placement) override;
  void ShowBanner() override;
  // The matching static event of Quokit (VideoSuccess -> Quokit::VideoSuccessEvent, ...).
  rv::Event<>& Event(FacadeEvent which) override;
};

}  // namespace sdk
