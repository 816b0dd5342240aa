#pragma once

#include "game/economy/BaseCurrency.h"

namespace game {

// The gem wallet: key "gems", 0 on a fresh install. Shown, but nothing in the game changes it.
class Gems final : public BaseCurrency {
 public:
  Gems();
};

}  // namespace game
