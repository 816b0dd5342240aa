#pragma once

#include "platform/engine/Event.h"

namespace Halvora::CrossPromo {

// One cross-promotion advert, good for one showing: the caller subscribes to its events, calls
// Show and asks the service for a new advert next time. Shown, ShowFailed and Hidden report the
// showing, Clicked a click. Events are raised on the main thread, never inside Show. Destroy
// releases whatever the advert holds; the caller does not use it afterwards.
class IAd {
 public:
  virtual ~IAd() = default;
  rv::Event<>& Shown() { return shown_; }
  rv::Event<>& Hidden() { return hidden_; }
  rv::Event<>& ShowFailed() { return showFailed_; }
  rv::Event<>& Clicked() { return clicked_; }

  virtual void Show() = 0;
  virtual void Click() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual void Impress() = 0;

 protected:
  rv::Event<> shown_;
  rv::Event<> hidden_;
  rv::Event<> showFailed_;
  rv::Event<> clicked_;
};

// The rewarded advert: HiddenWithResult(granted) comes just before Hidden, and GrantReward tells
// afterwards whether the reward was earned.
class Rewarded : public IAd {
 public:
  rv::Event<bool>& HiddenWithResult() { return hiddenWithResult_; }
  bool GrantReward() const { return grantReward_; }

 protected:
  rv::Event<bool> hiddenWithResult_;
  bool grantReward_ = false;
};

}  // namespace Halvora::CrossPromo
