#pragma once

#include <cstdint>

namespace game {

// The hero types; the roster lists its sixteen members.
enum class HeroType : std::int32_t {};

// One hero of the roster. The roster owns the records; events pass them by reference, so a
// subscriber may tell two records of the same type apart by address.
struct Hero {
  HeroType heroType{};
};

}  // namespace game
