#pragma once

#include <cstdint>

namespace game {

// The nine powers as bit flags; a hero may carry several. 0 stands for "no obstacle" where a
// power is passed around.
enum class SuperPower : std::int32_t {
  SMASH = 1,
  SWIM = 2,
  FLY = 4,
  CLIMB = 8,
  SWING = 16,
  BULLETPROOF = 32,
  SHRINK = 64,
  FREEZE = 128,
  LASER = 256,
};

constexpr SuperPower operator|(SuperPower a, SuperPower b) {
  return static_cast<SuperPower>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr SuperPower operator&(SuperPower a, SuperPower b) {
  return static_cast<SuperPower>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr SuperPower& operator|=(SuperPower& a, SuperPower b) { return a = a | b; }

}  // namespace game
