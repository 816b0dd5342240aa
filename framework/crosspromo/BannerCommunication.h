#pragma once

#include "platform/engine/Component.h"

namespace Halvora::CrossPromo {

class BannerController;

// Sits on the receiver object "core_CrossPromo_banners" and hands the web-view plug-in's banner
// reports (one text argument: the banner's identifier) to the controller, each logged first.
// Reports with no controller set are dropped. Main thread.
class BannerCommunication final : public rv::Component {
 public:
  BannerCommunication();
  void SetController(BannerController* controller) { controller_ = controller; }

 private:
  BannerController* controller_ = nullptr;  // not owned; cleared by the controller
};

}  // namespace Halvora::CrossPromo
