/*
 * Subscribes in the constructor to the popup's closed message, discards its argument and raises
 * PopupClosed on each arrival.
 */
#include "framework/privacy/PrivacyPolicyViewController.h"

#include "platform/android/PrivacyPopup.h"

namespace Halvora::Privacy {

PrivacyPolicyViewController::PrivacyPolicyViewController() {
  RegisterMessage(rv::kPrivacyPopupClosedMessage,
                  [this](const rv::MessageArg&) { PopupClosed.Raise(); });
}

}  // namespace Halvora::Privacy
