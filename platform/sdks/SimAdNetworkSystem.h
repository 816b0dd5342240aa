#pragma once

#include <memory>

#include "platform/engine/World.h"
#include "platform/engine/WorldSystem.h"
#include "platform/sdks/SimAdNetwork.h"

namespace rv {

// Drives a simulated advert network from the world: the network reads the world's real time
// and delivers its due events once per frame, after the routines (so nothing reaches the SDK
// callers inside their own calls).
class SimAdNetworkSystem final : public WorldSystem {
 public:
  SimAdNetworkSystem(World& world, std::shared_ptr<SimAdNetwork> network)
      : network_(std::move(network)) {
    network_->SetClock([&world] { return world.time().realtimeSinceStartup(); });
  }
  ~SimAdNetworkSystem() override { network_->SetClock({}); }
  void Animate(World&) override { network_->Pump(); }
  SimAdNetwork& network() { return *network_; }

 private:
  std::shared_ptr<SimAdNetwork> network_;
};

}  // namespace rv
