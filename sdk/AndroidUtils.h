#pragma once

#include <string>

namespace sdk {

enum class Storefront { GooglePlayStore = 0, HuaweiAppGallery = 1 };

// Small device checks that decide which native services exist. Main thread only.
class AndroidUtils {
 public:
  // Whether the device offers only Huawei mobile services: the native utility's answer, forced
  // true by the local "FORCE_HMS" = "true" (any case). Computed once per world (one run of the
  // program), so the facade must have loaded its configuration before the first call.
  static bool IsHmsOnly();
  // HuaweiAppGallery when the package identifier ends with ".huawei".
  static Storefront GetCurrentStorefront();
  // The Android system property; empty text when unknown or without a native utility.
  static std::string GetProp(const std::string& key);
};

}  // namespace sdk
