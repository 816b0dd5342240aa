#pragma once

#include <string>

namespace rv {

// The scene object that receives the popup's close message, and the message itself (its one
// text argument carries nothing).
inline constexpr const char* kPrivacyPopupReceiverObject = "core_default_pp_tos_view";
inline constexpr const char* kPrivacyPopupClosedMessage = "NativePopupClosed";

// What the popup shows, in the order of the native show call's arguments.
struct PrivacyPopupContent {
  std::string title;
  std::string description;
  std::string termsButtonLabel;
  std::string privacyButtonLabel;
  std::string acknowledgeButtonLabel;
  std::string termsLink;
  std::string privacyLink;
  bool operator==(const PrivacyPopupContent&) const = default;
};

// The native popup that asks the player to accept the terms of service and the privacy policy.
// It has two links and one accept button; there is no decline. Main thread only.
class INativePrivacyPopup {
 public:
  virtual ~INativePrivacyPopup() = default;
  // Whether the game pauses while the popup is on screen.
  virtual void ConfigureTosAndPrivacyPolicyPopup(bool pauseGameWhenDisplayingPopup) = 0;
  // Puts the popup on screen. Once the player accepts, it closes and sends
  // kPrivacyPopupClosedMessage to kPrivacyPopupReceiverObject, always after this call returned.
  // Throws std::runtime_error when the popup cannot be shown.
  virtual void ShowTosAndPrivacyPolicyPopup(const PrivacyPopupContent& content) = 0;
};

// The popup in use of the current world: a DesktopPrivacyPopup of its own (accepting by itself)
// until one is installed.
INativePrivacyPopup& CurrentNativePrivacyPopup();
// Installs `popup` (not owned; it must outlive the world or be replaced first) in the current
// world and returns the one it replaces. Throws std::logic_error without a world. nullptr goes back
// to the built-in desktop one.
INativePrivacyPopup* InstallNativePrivacyPopup(INativePrivacyPopup* popup);

}  // namespace rv
