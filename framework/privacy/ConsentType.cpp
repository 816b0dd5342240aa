/*
 * Turns consent types and statuses into log text and finds where a mask stands in the order views
 * are asked. SingleName is the shared name table: the single-type test and the text of a combined
 * mask both rest on it.
 */
#include "framework/privacy/ConsentType.h"

#include <algorithm>
#include <limits>

namespace Halvora::Privacy {
namespace {

std::string_view SingleName(ConsentType type) {
  switch (type) {
    case ConsentType::PrivacyPolicy:
      return "PrivacyPolicy";
    case ConsentType::Analytics:
      return "Analytics";
    case ConsentType::Profiling:
      return "Profiling";
    case ConsentType::AdvertisingIdentifier:
      return "AdvertisingIdentifier";
    case ConsentType::Over16YearsOld:
      return "Over16YearsOld";
    // None, All and combined masks such as 3 end here; the empty name is what makes
    // IsSingleConsentType answer false for them.
    default:
      return {};
  }
}

}  // namespace

bool IsSingleConsentType(ConsentType type) { return !SingleName(type).empty(); }

std::size_t ConsentPriorityIndex(ConsentType mask) {
  // The earliest entry wins: mask 24 (AdvertisingIdentifier and Over16YearsOld) gives 3, not 4.
  for (std::size_t i = 0; i < kConsentPriority.size(); ++i) {
    if (HasAny(mask, kConsentPriority[i])) return i;
  }
  return std::numeric_limits<std::size_t>::max();
}

std::string ToLogText(ConsentType type) {
  if (type == ConsentType::None) return "None";
  if (type == ConsentType::All) return "All";
  std::string text;
  for (ConsentType single : kSingleConsentTypes) {
    if (!HasAny(type, single)) continue;
    if (!text.empty()) text += ", ";
    text += SingleName(single);
  }
  // Computed on raw integers because ConsentType's own ~ drops bits above All. Example: 33 becomes
  // "PrivacyPolicy, 32".
  const auto unnamed =
      static_cast<std::uint32_t>(type) & ~static_cast<std::uint32_t>(ConsentType::All);
  if (unnamed != 0) {
    if (!text.empty()) text += ", ";
    text += std::to_string(unnamed);
  }
  return text;
}

std::string ToLogText(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown:
      return "Unknown";
    case ConsentStatus::Granted:
      return "Granted";
    case ConsentStatus::Denied:
      return "Denied";
  }
  return std::to_string(static_cast<int>(status));
}

bool IsConsentStatusValue(int value) { return value >= 0 && value <= 2; }

}  // namespace Halvora::Privacy
