#pragma once

#include "game/economy/Gems.h"
#include "game/economy/Money.h"

namespace game {

// The program's two wallets. Each is created on first use, which needs a current World, and lives
// until the end of the process; it works on the store of whichever World is current. Main thread
// only.
class Currencies {
 public:
  Currencies() = delete;

  static Money& money();
  static Gems& gems();

  // Drops both wallets, their caches and subscribers; the next use creates them again over the
  // then current World. Tests only (a new World starts a new "launch").
  static void ResetForTests();
};

}  // namespace game
