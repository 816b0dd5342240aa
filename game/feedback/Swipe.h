#pragma once

namespace game {

// The axis a swipe detector measures.
enum class Swipe {
  VERTICAL = 0,
  HORIZONTAL = 1,
};

}  // namespace game
