#pragma once

#include <cstdint>

namespace rv {

// Device facts the advert segment is built from. Any thread.
class AdDeviceFacts {
 public:
  // The device's physical memory in whole megabytes; 0 when unknown.
  static std::int64_t SystemMemoryMegabytes();
  // Whether the Facebook application is installed (never on the desktop).
  static bool IsFacebookInstalled() { return false; }
};

}  // namespace rv
