#pragma once

#include <string>

namespace rv {
class IDeviceLocale;
}

namespace Halvora::Privacy {

// The device's culture, read once when the application loads. Until then (and when the device
// cannot tell) the culture is the invariant one, whose language matches no localised entry.
// Main thread only.
class SystemLocaleProvider {
 public:
  // Reads the process-wide device locale. Failures leave the current values.
  static void Initialize();
  static void Initialize(rv::IDeviceLocale& locale);

  // "de-DE", or the language alone ("de") when the combination is not a known culture; empty for
  // the invariant culture.
  static const std::string& CultureInfo() { return culture_; }
  // The device's country ("DE"); empty when unknown.
  static const std::string& RegionInfo() { return region_; }
  // The culture's two-letter language code in lower case ("de"); empty for the invariant culture.
  static std::string TwoLetterLanguageCode();

  // Back to the invariant culture (tests).
  static void Reset();

 private:
  inline static std::string culture_;
  inline static std::string region_;
};

}  // namespace Halvora::Privacy
