/*
 * Gives the advert policy an object to talk to while Quokit keeps the state behind it. Requests go
 * straight down to Quokit, and results come back through the events that Event hands out. Start
 * prepares the advert layer before it starts Quokit.
 */
#include "sdk/adverts/QuokitAdvertFacade.h"

#include <memory>

#include "platform/engine/World.h"
#include "sdk/Quokit.h"
#include "sdk/adverts/QuokitAdvertLayer.h"

namespace sdk {

IAdvertFacade& QuokitAdvertFacade::Shared() {
  // Built on the first call and kept until the process ends, so callers may hold the reference.
  static QuokitAdvertFacade facade;
  return facade;
}

void QuokitAdvertFacade::Start() {
  // Without a world the facade does not start, and nothing could hold the layer.
  if (rv::World::Current() != nullptr && Quokit::AdvertLayer() == nullptr)
    Quokit::InstallAdvertLayer(std::make_shared<QuokitAdvertLayer>());
  // Comes after the installation because the start-up uses the layer. A layer that was installed
  // earlier is kept.
  Quokit::StartQuokit();
}

bool QuokitAdvertFacade::InitializationComplete() const { return Quokit::InitializationComplete(); }

bool QuokitAdvertFacade::IsRewardedReady(const std::string& placement) {
  return Quokit::IsRewardedReady(placement);
}

void QuokitAdvertFacade::ShowRewarded(const std::string& placement) {
  Quokit::ShowRewarded(placement);
}

bool QuokitAdvertFacade::IsInterstitialReady(const std::string& placement) {
  return Quokit::IsInterstitialReady(placement);
}

void QuokitAdvertFacade::ShowInterstitial(const std::string& placement) {
  Quokit::ShowInterstitial(placement);
}

void QuokitAdvertFacade::ShowBanner() { Quokit::ShowBanner(); }

// Returns the live event, so subscribing to the result subscribes to Quokit itself.
rv::Event<>& QuokitAdvertFacade::Event(FacadeEvent which) {
  // There is no default case, which lets the compiler warn when a new FacadeEvent member is not
  // handled.
  switch (which) {
    case FacadeEvent::VideoSuccess:
      return Quokit::VideoSuccessEvent();
    case FacadeEvent::VideoCancel:
      return Quokit::VideoCancelEvent();
    case FacadeEvent::VideoFail:
      return Quokit::VideoFailEvent();
    case FacadeEvent::VideoDisplay:
      return Quokit::VideoDisplayEvent();
    case FacadeEvent::InterstitialClose:
      return Quokit::InterstitialCloseEvent();
    case FacadeEvent::InterstitialFail:
      return Quokit::InterstitialFailEvent();
    case FacadeEvent::InitializationStart:
      return Quokit::InitializationStartEvent();
  }
  return Quokit::InitializationStartEvent();  // not reached: every member is handled above
}

}  // namespace sdk
