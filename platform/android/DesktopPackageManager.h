#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/android/PackageManager.h"

namespace rv {

// The package manager off Android: a fixed list of package names that count as installed (from
// settings); everything else is not installed.
class DesktopPackageManager final : public IPackageManager {
 public:
  explicit DesktopPackageManager(std::vector<std::string> installed = {})
      : installed_(std::move(installed)) {}
  bool IsAppInstalled(std::string_view packageName) override;

 private:
  std::vector<std::string> installed_;
};

}  // namespace rv
