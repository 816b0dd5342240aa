#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace sdk {

// The facade's child "DeviceRegionMechanism": the device region is the country of the device's
// default locale ("US"); empty text when the platform cannot tell. Main thread only.
class DeviceRegionMechanism final : public rv::Component {
 public:
  static constexpr const char* kObjectName = "DeviceRegionMechanism";

  std::string GetDeviceRegion() const;
};

}  // namespace sdk
