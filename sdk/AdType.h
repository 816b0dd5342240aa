#pragma once

namespace sdk {

// Advert kinds as the analytics events name them.
enum class AdType { interstitial = 0, rewarded = 1, banner = 2 };

constexpr const char* AdTypeName(AdType type) {
  switch (type) {
    case AdType::interstitial:
      return "interstitial";
    case AdType::rewarded:
      return "rewarded";
    case AdType::banner:
      return "banner";
  }
  return "unknown";
}

}  // namespace sdk
