#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Halvora::Privacy {

// Sits on the receiver object of the native privacy popup ("core_default_pp_tos_view") and
// turns its close message into PopupClosed. Main thread only.
class PrivacyPolicyViewController final : public rv::Component {
 public:
  PrivacyPolicyViewController();

  rv::Event<> PopupClosed;
};

}  // namespace Halvora::Privacy
