#pragma once

#include <optional>
#include <string>

namespace rv {

// The display size in pixels and its density in dots per inch along each axis.
struct DisplayMetrics {
  int widthPixels = 0;
  int heightPixels = 0;
  float xdpi = 0.0f;
  float ydpi = 0.0f;
};

// The native device utility and device facts the SDK asks for. Main thread only.
class IDeviceServices {
 public:
  virtual ~IDeviceServices() = default;
  // Whether the device offers only Huawei mobile services (no Google services).
  virtual bool IsHmsOnly() = 0;
  // The system property of that name; empty text when it is not set.
  virtual std::string GetAndroidSystemProperty(const std::string& name) = 0;
  // The application's package identifier.
  virtual std::string PackageIdentifier() = 0;
  // The default display's metrics; none when they cannot be read.
  virtual std::optional<DisplayMetrics> GetDisplayMetrics() = 0;
};

}  // namespace rv
