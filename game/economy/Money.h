#pragma once

#include "game/economy/BaseCurrency.h"

namespace game {

// The money wallet: key "money", 0 on a fresh install. Earned on won levels, spent on upgrades.
class Money final : public BaseCurrency {
 public:
  Money();
};

}  // namespace game
