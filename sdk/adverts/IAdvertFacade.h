#pragma once

#include <string>

#include "platform/engine/Event.h"

namespace sdk {

// The facade events the advert policy follows.
enum class FacadeEvent {
  VideoSuccess,
  VideoCancel,
  VideoFail,
  VideoDisplay,
  InterstitialClose,
  InterstitialFail,
  InitializationStart,
};

// What the advert policy needs of the SDK facade. The default implementation forwards to the
// facade's static entry points; tests install a scripted one. Main thread only.
class IAdvertFacade {
 public:
  virtual ~IAdvertFacade() = default;

  // Starts the facade (does nothing when it runs already or was destroyed).
  virtual void Start() = 0;
  virtual bool InitializationComplete() const = 0;
  virtual bool IsRewardedReady(const std::string& placement) = 0;
  virtual void ShowRewarded(const std::string& placement) = 0;
  virtual bool IsInterstitialReady(const std::string& placement) = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual void ShowBanner() = 0;
  virtual rv::Event<>& Event(FacadeEvent which) = 0;
};

}  // namespace sdk
