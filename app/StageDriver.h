#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace rv {
class World;
}

namespace app {

// Brings a freshly loaded race scene to a stage of the level cycle, stepping the world at 60
// frames per second of simulated time: the menu; a race begun with the main screen's start button
// (through the hub when the scene has no main screen); after such a race played out with an idle
// player, the fail screen; or, after a perfect bot won it, the completion screen with its collect
// on offer. The taps go through a scripted input source it installs on the
// world's Input. Main thread only.
class StageDriver {
 public:
  explicit StageDriver(rv::World& world);
  ~StageDriver();
  StageDriver(const StageDriver&) = delete;
  StageDriver& operator=(const StageDriver&) = delete;

  // False, with a one-line `error`, when the level cycle never gets there.
  [[nodiscard]] bool Reach(ShotStage stage, std::string& error);
  void Step();

 private:
  void AddWinningBot();
  bool ReachCompletion(std::string& error);

  struct State;
  rv::World* world_;
  std::unique_ptr<State> state_;
};

}  // namespace app
