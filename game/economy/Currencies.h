#pragma once

#include "game/economy/Gems.h"
#include "game/economy/Money.h"

namespace game {

// The two wallets of the current world. Each is created on first use in a world, over that
// world's store, and goes with the world (a new world starts a new "launch"). Main thread only.
class Currencies {
 public:
  Currencies() = delete;

  static Money& money();
  static Gems& gems();
};

}  // namespace game
