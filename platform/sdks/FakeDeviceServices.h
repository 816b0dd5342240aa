#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/sdks/IDeviceServices.h"

namespace rv {

// Device services of the desktop and of tests: every answer is a field that can be set. The
// desktop default is a phone-sized display on a device with Google services. Main thread only.
class FakeDeviceServices final : public IDeviceServices {
 public:
  bool IsHmsOnly() override {
    ++hmsOnlyQueries;
    return hmsOnly;
  }
  std::string GetAndroidSystemProperty(const std::string& name) override {
    const auto found = systemProperties.find(name);
    return found == systemProperties.end() ? std::string() : found->second;
  }
  std::string PackageIdentifier() override { return packageIdentifier; }
  std::optional<DisplayMetrics> GetDisplayMetrics() override { return displayMetrics; }

  bool hmsOnly = false;
  int hmsOnlyQueries = 0;
  std::map<std::string, std::string> systemProperties;
  std::string packageIdentifier = "com.rizuvizer.game";
  // 1080 x 2340 pixels at 400 dpi: a diagonal of about 6.4 inches.
  std::optional<DisplayMetrics> displayMetrics = DisplayMetrics{1080, 2340, 400.0f, 400.0f};
};

}  // namespace rv
