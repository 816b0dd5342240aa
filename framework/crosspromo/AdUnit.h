#pragma once

#include <cstdint>

namespace Halvora::CrossPromo {

// The cross-promotion advert formats.
enum class AdUnit : std::int32_t { EmbeddedSquare = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };

}  // namespace Halvora::CrossPromo
