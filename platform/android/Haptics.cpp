/*
 * Puts names to the pulse kinds and reaches the current world's haptics through NativeService,
 * which falls back to DesktopHaptics.
 */
#include "platform/android/Haptics.h"

#include "platform/android/DesktopHaptics.h"
#include "platform/android/NativeService.h"

namespace rv {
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
  // Reached by an integer outside the enumeration cast to HapticKind. The switch has no default
  // label, so a compiler can warn about a kind left out.
  return "unknown";
}

IHaptics& CurrentHaptics() { return NativeService<IHaptics, DesktopHaptics>::Current(); }

IHaptics* InstallHaptics(IHaptics* haptics) {
  return NativeService<IHaptics, DesktopHaptics>::Install(haptics);
}

}  // namespace rv
