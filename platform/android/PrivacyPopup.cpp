/*
 * Gives each world its privacy popup through NativeService: the installed one, else a
 * DesktopPrivacyPopup made on first use and kept in the world's slot.
 */
#include "platform/android/PrivacyPopup.h"

#include "platform/android/DesktopPrivacyPopup.h"
#include "platform/android/NativeService.h"

namespace rv {
INativePrivacyPopup& CurrentNativePrivacyPopup() {
  return NativeService<INativePrivacyPopup, DesktopPrivacyPopup>::Current();
}

INativePrivacyPopup* InstallNativePrivacyPopup(INativePrivacyPopup* popup) {
  return NativeService<INativePrivacyPopup, DesktopPrivacyPopup>::Install(popup);
}

}  // namespace rv
