#pragma once

#include "platform/sdks/IGameAnalyticsSdk.h"

namespace rv {

// Game analytics for tests: counts its starts.
class FakeGameAnalyticsSdk final : public IGameAnalyticsSdk {
 public:
  void Initialize() override { ++initializeCalls; }
  int initializeCalls = 0;
};

}  // namespace rv
