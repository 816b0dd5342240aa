#pragma once

namespace rv {

// The game-analytics SDK: only its start is used. Main thread only.
class IGameAnalyticsSdk {
 public:
  virtual ~IGameAnalyticsSdk() = default;
  virtual void Initialize() = 0;
};

}  // namespace rv
