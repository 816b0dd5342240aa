/*
 * Turns the device locale into a culture string and a region kept in static members, which stay
 * empty until Initialize succeeds.
 */
#include "framework/privacy/SystemLocaleProvider.h"

#include <exception>

#include "framework/logging/Log.h"
#include "platform/android/DeviceLocale.h"

namespace Halvora::Privacy {
namespace {

// Android still reports some languages by their withdrawn codes.
std::string CurrentLanguageCode(std::string language) {
  if (language == "iw") return "he";
  if (language == "in") return "id";
  if (language == "ji") return "yi";
  return language;
}

}  // namespace

void SystemLocaleProvider::Initialize() { Initialize(rv::CurrentDeviceLocale()); }

void SystemLocaleProvider::Initialize(rv::IDeviceLocale& locale) {
  try {
    const auto info = locale.GetDefault();
    // Leaves before either member is assigned, so an earlier culture and region survive.
    if (!info || info->language.empty()) return;
    // Mapped before the culture check, so "iw" with "IL" is looked up and stored as "he-IL".
    const std::string language = CurrentLanguageCode(info->language);
    // Kept even when the pair is not a known culture and culture_ falls back to the language
    // alone.
    region_ = info->country;
    culture_ = !info->country.empty() && rv::IsKnownCulture(language, info->country)
                   ? language + "-" + info->country
                   : language;
  } catch (const std::exception& error) {
    HLOG_WARNING(std::string("SystemLocaleProvider could not read the device locale: ") +
                 error.what());
  }
}

std::string SystemLocaleProvider::TwoLetterLanguageCode() {
  // "de-DE" is cut to "de"; without a hyphen find gives npos and the whole string is taken.
  std::string language = culture_.substr(0, culture_.find('-'));
  for (char& c : language) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return language;
}

void SystemLocaleProvider::Reset() {
  culture_.clear();
  region_.clear();
}

}  // namespace Halvora::Privacy
