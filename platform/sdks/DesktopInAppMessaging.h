#pragma once

#include "platform/engine/Console.h"
#include "platform/sdks/IInAppMessaging.h"

namespace rv {

// In-app messaging of the desktop program: writes the switch on the engine console.
class DesktopInAppMessaging final : public IInAppMessaging {
 public:
  void SetAutomaticDataCollectionEnabled(bool enabled) override {
    Console::Info(std::string("[InAppMessaging] automatic data collection ") +
                  (enabled ? "on" : "off"));
  }
};

}  // namespace rv
