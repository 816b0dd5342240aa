#pragma once

#include <cstdint>

namespace game {

// When a wallet display counts toward a new amount instead of jumping to it.
enum class NumberBehaviour : std::int32_t {
  INSTANT = 0,              // always jumps; the texts follow the wallet's change event
  COUNT_WHEN_ADDING = 1,    // counts up on earning, jumps down on spending
  COUNT_WHEN_SPENDING = 2,  // counts down on spending, jumps up on earning
  COUNT_BOTH = 3,
};

}  // namespace game
