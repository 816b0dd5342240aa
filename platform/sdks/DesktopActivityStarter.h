#pragma once

#include "platform/engine/Console.h"
#include "platform/sdks/IActivityStarter.h"

namespace rv {

// The desktop has no Android activities: the request is written on the engine console.
class DesktopActivityStarter final : public IActivityStarter {
 public:
  void StartActivity(const std::string& intentAction) override {
    Console::Info("[Android] would start the activity for " + intentAction);
  }
};

}  // namespace rv
