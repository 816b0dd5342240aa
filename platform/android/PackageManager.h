#pragma once

#include <string>
#include <string_view>

namespace rv {

// The device's package manager, as far as the game asks it: whether another game is installed.
class IPackageManager {
 public:
  virtual ~IPackageManager() = default;
  // Whether the package has a launch entry. Any failure of the platform counts as not installed.
  virtual bool IsAppInstalled(std::string_view packageName) = 0;
};

// The package manager of the current world: none until the platform installs one (off Android
// there is none, and callers decide "installed" themselves). Main thread.
IPackageManager* InstalledPackageManager();
// Installs `manager` (not owned; it must outlive the world or be replaced first) in the current
// world and returns the one it replaces; nullptr removes it. Throws std::logic_error without a
// world.
IPackageManager* InstallPackageManager(IPackageManager* manager);

}  // namespace rv
