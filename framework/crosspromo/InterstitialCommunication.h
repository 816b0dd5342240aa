#pragma once

#include "platform/engine/Component.h"

namespace Halvora::CrossPromo {

class InterstitialController;

// Sits on the receiver object "core_CrossPromo_Interstitials" and hands the web-view plug-in's
// interstitial reports (one text argument: the advert's identifier) to the controller, each
// logged first. Reports with no controller set are dropped. Main thread.
class InterstitialCommunication final : public rv::Component {
 public:
  InterstitialCommunication();
  void SetController(InterstitialController* controller) { controller_ = controller; }

 private:
  InterstitialController* controller_ = nullptr;  // not owned; cleared by the controller
};

}  // namespace Halvora::CrossPromo
