/*
 * Keeps one process-wide pointer that starts as null and has no fallback, so callers must check it
 * before use.
 */
#include "platform/android/PackageManager.h"

namespace rv {
namespace {

IPackageManager*& Slot() {
  static IPackageManager* manager = nullptr;
  return manager;
}

}  // namespace

IPackageManager* InstalledPackageManager() { return Slot(); }

IPackageManager* InstallPackageManager(IPackageManager* manager) {
  IPackageManager* previous = Slot();
  Slot() = manager;
  return previous;
}

}  // namespace rv
