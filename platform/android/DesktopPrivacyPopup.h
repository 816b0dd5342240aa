#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/android/PrivacyPopup.h"

namespace rv {

enum class DesktopPopupAnswer {
  AcceptAutomatically,  // headless runs: accepts in the next frame
  WaitForPlayer,        // the window: waits for Accept from the front end
};

enum class PrivacyPopupLink { TermsOfService, PrivacyPolicy };

struct DesktopPrivacyPopupSettings {
  DesktopPopupAnswer answer = DesktopPopupAnswer::AcceptAutomatically;
};

// The privacy popup of the desktop program. The window front end draws `showing()` as a modal
// panel (title, description, the two link buttons, the accept button) and forwards the player's
// clicks to OpenLink and Accept; headless runs accept by themselves one frame after the show.
// Every show writes the two link addresses on the console. Main thread only.
class DesktopPrivacyPopup final : public INativePrivacyPopup {
 public:
  using LinkOpener = std::function<void(const std::string& address)>;

  explicit DesktopPrivacyPopup(DesktopPrivacyPopupSettings settings = {});
  ~DesktopPrivacyPopup() override;

  void ConfigureTosAndPrivacyPolicyPopup(bool pauseGameWhenDisplayingPopup) override;
  // Throws std::runtime_error without a world (nothing could receive the close message).
  void ShowTosAndPrivacyPolicyPopup(const PrivacyPopupContent& content) override;

  // The popup on screen, if any.
  const std::optional<PrivacyPopupContent>& showing() const;
  bool pauseGameWhenDisplayingPopup() const;
  // The player clicked a link: hands its address to the link opener. Only http and https
  // addresses are opened; false (and a console warning) for anything else or when no popup is
  // shown.
  bool OpenLink(PrivacyPopupLink link);
  // The player pressed the accept button: closes the popup and sends the close message. Does
  // nothing when no popup is shown.
  void Accept();

  // Opens an address in the system browser (the front end installs one); by default the address
  // is written on the console.
  void SetLinkOpener(LinkOpener opener);
  void SetSettings(DesktopPrivacyPopupSettings settings);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace rv
