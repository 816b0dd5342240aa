/*
 * Answers by exact, case-sensitive search of the given list; an empty name never matches, even if
 * listed.
 */
#include "platform/android/DesktopPackageManager.h"

#include <algorithm>

namespace rv {

bool DesktopPackageManager::IsAppInstalled(std::string_view packageName) {
  return !packageName.empty() &&
         std::find(installed_.begin(), installed_.end(), packageName) != installed_.end();
}

}  // namespace rv
