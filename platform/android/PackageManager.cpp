#include "platform/android/PackageManager.h"

#include "platform/engine/WorldLocal.h"

namespace rv {
namespace {

struct InstalledManager {
  IPackageManager* manager = nullptr;
};

}  // namespace

IPackageManager* InstalledPackageManager() {
  const InstalledManager* installed = WorldLocal<InstalledManager>::OfCurrentWorld();
  return installed != nullptr ? installed->manager : nullptr;
}

IPackageManager* InstallPackageManager(IPackageManager* manager) {
  // Throws without a world, before anything has changed.
  InstalledManager& installed =
      WorldLocal<InstalledManager>::OfCurrentWorldToInstall("The package manager");
  IPackageManager* previous = installed.manager;
  installed.manager = manager;
  return previous;
}

}  // namespace rv
