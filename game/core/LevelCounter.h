#pragma once

#include <limits>

namespace rv {
class PlayerPrefs;
}

namespace game::LevelCounter {

// The highest level the counter holds: the next level's number (shown beside it) still fits.
inline constexpr int kMax = std::numeric_limits<int>::max() - 1;

// The stored level counter (FlowKeys::kLevel; 0 when missing). A stored value outside
// [0, kMax] is written back clamped into it, with one console warning.
int Read(rv::PlayerPrefs& prefs);
// The counter after one more won level; it stays at kMax.
int Next(int level);

}  // namespace game::LevelCounter
