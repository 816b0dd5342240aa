#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Halvora::Privacy {

// The kinds of consent, as bit flags; a mask combines several.
enum class ConsentType : std::uint32_t {
  None = 0,
  PrivacyPolicy = 1,
  Analytics = 2,
  Profiling = 4,
  AdvertisingIdentifier = 8,
  Over16YearsOld = 16,
  All = 31,
};

enum class ConsentStatus : std::int32_t {
  Unknown = 0,
  Granted = 1,
  Denied = 2,
};

struct ConsentTypeStatus {
  ConsentType type = ConsentType::None;
  ConsentStatus status = ConsentStatus::Unknown;
  bool operator==(const ConsentTypeStatus&) const = default;
};

constexpr ConsentType operator|(ConsentType a, ConsentType b) {
  return static_cast<ConsentType>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr ConsentType operator&(ConsentType a, ConsentType b) {
  return static_cast<ConsentType>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr ConsentType operator~(ConsentType a) {
  return static_cast<ConsentType>(~static_cast<std::uint32_t>(a) &
                                  static_cast<std::uint32_t>(ConsentType::All));
}
constexpr ConsentType& operator|=(ConsentType& a, ConsentType b) { return a = a | b; }
constexpr bool HasAny(ConsentType mask, ConsentType types) {
  return (mask & types) != ConsentType::None;
}
// True when every type of `types` is in `mask`.
constexpr bool HasAll(ConsentType mask, ConsentType types) { return (mask & types) == types; }

// The five single types in value order (the service's consentTypeValues).
inline constexpr std::array<ConsentType, 5> kSingleConsentTypes{
    ConsentType::PrivacyPolicy, ConsentType::Analytics, ConsentType::Profiling,
    ConsentType::AdvertisingIdentifier, ConsentType::Over16YearsOld};

// The order in which views are asked (ConsentPriority).
inline constexpr std::array<ConsentType, 5> kConsentPriority{
    ConsentType::PrivacyPolicy, ConsentType::Analytics, ConsentType::Profiling,
    ConsentType::Over16YearsOld, ConsentType::AdvertisingIdentifier};

bool IsSingleConsentType(ConsentType type);
// Position of the first priority entry sharing a bit with `mask`; the largest index when none.
std::size_t ConsentPriorityIndex(ConsentType mask);

// "PrivacyPolicy" for a single type; for a mask the names of its bits in value order joined by
// ", " ("PrivacyPolicy, Analytics"), "None" for 0 and "All" for every bit.
std::string ToLogText(ConsentType type);
// "Unknown", "Granted", "Denied"; the number for any other value.
std::string ToLogText(ConsentStatus status);

// A stored status value: 0, 1 or 2; anything else is not a status.
bool IsConsentStatusValue(int value);

}  // namespace Halvora::Privacy
