/*
 * Keeps the process-wide haptics behind one atomic pointer, with null meaning a built-in desktop
 * object constructed on first use, and turns pulse kinds into readable names.
 */
#include "platform/android/Haptics.h"

#include <atomic>

#include "platform/android/DesktopHaptics.h"

namespace rv {
namespace {

IHaptics& DefaultHaptics() {
  static DesktopHaptics haptics;
  return haptics;
}

std::atomic<IHaptics*> g_installed{nullptr};

}  // namespace

std::string_view HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection:
      return "selection";
    case HapticKind::Success:
      return "success";
    case HapticKind::Warning:
      return "warning";
    case HapticKind::Failure:
      return "failure";
    case HapticKind::LightImpact:
      return "light impact";
    case HapticKind::MediumImpact:
      return "medium impact";
    case HapticKind::HeavyImpact:
      return "heavy impact";
    case HapticKind::None:
      return "none";
  }
  // Reached only by a number cast to the type; with no default label, compilers can still warn
  // about a kind left out above.
  return "unknown";
}

IHaptics& CurrentHaptics() {
  IHaptics* installed = g_installed.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : DefaultHaptics();
}

IHaptics* InstallHaptics(IHaptics* haptics) {
  IHaptics* previous = g_installed.exchange(haptics, std::memory_order_acq_rel);
  // Null is never returned, so the result can be passed back later to restore the earlier haptics.
  return previous != nullptr ? previous : &DefaultHaptics();
}

}  // namespace rv
