#pragma once

#include "platform/engine/Console.h"
#include "platform/sdks/IGameAnalyticsSdk.h"

namespace rv {

// Game analytics of the desktop program: writes its start on the engine console.
class DesktopGameAnalyticsSdk final : public IGameAnalyticsSdk {
 public:
  void Initialize() override { Console::Info("[GameAnalytics] Initialize"); }
};

}  // namespace rv
