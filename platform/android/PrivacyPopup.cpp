/*
 * Swaps the process-wide popup through one atomic pointer and falls back to a desktop popup,
 * constructed on first use, while that pointer is null.
 */
#include "platform/android/PrivacyPopup.h"

#include <atomic>

#include "platform/android/DesktopPrivacyPopup.h"

namespace rv {
namespace {

INativePrivacyPopup& DefaultPopup() {
  static DesktopPrivacyPopup popup;
  return popup;
}

std::atomic<INativePrivacyPopup*> g_installed{nullptr};

}  // namespace

INativePrivacyPopup& CurrentNativePrivacyPopup() {
  INativePrivacyPopup* installed = g_installed.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : DefaultPopup();
}

INativePrivacyPopup* InstallNativePrivacyPopup(INativePrivacyPopup* popup) {
  INativePrivacyPopup* previous = g_installed.exchange(popup, std::memory_order_acq_rel);
  // The fallback replaces null here, so callers can always restore what they got.
  return previous != nullptr ? previous : &DefaultPopup();
}

}  // namespace rv
