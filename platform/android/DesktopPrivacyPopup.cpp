/*
 * Keeps at most one privacy popup in a shared State and turns its acceptance into a message to a
 * receiver object in the current world. A show stores and logs the content and, under
 * AcceptAutomatically, posts an Accept for the next frame; otherwise the popup stays until Accept
 * is called from outside. Links can be opened only between the show and the accept.
 */
#include "platform/android/DesktopPrivacyPopup.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/Console.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/World.h"

namespace rv {

struct DesktopPrivacyPopup::State {
  DesktopPrivacyPopupSettings settings;
  bool pauseGame = true;
  std::optional<PrivacyPopupContent> showing;
  LinkOpener opener;
  // Counts shows, so an automatic accept scheduled for one show never closes a later one.
  unsigned showNumber = 0;
};

namespace {

bool IsWebAddress(const std::string& address) {
  return address.starts_with("https://") || address.starts_with("http://");
}

void WriteAddressOnConsole(const std::string& address) {
  Console::Info("privacy popup: open " + address);
}

}  // namespace

DesktopPrivacyPopup::DesktopPrivacyPopup(DesktopPrivacyPopupSettings settings)
    : state_(std::make_shared<State>()) {
  state_->settings = settings;
  state_->opener = &WriteAddressOnConsole;
}

DesktopPrivacyPopup::~DesktopPrivacyPopup() = default;

void DesktopPrivacyPopup::ConfigureTosAndPrivacyPolicyPopup(bool pauseGameWhenDisplayingPopup) {
  state_->pauseGame = pauseGameWhenDisplayingPopup;
}

void DesktopPrivacyPopup::ShowTosAndPrivacyPolicyPopup(const PrivacyPopupContent& content) {
  World* world = World::Current();
  if (world == nullptr) {
    throw std::runtime_error("The privacy popup needs a world to report its closing to.");
  }
  // A show while another popup is up replaces its content, and no close message is sent for the
  // replaced one.
  state_->showing = content;
  // If show 1 is accepted by hand and show 2 follows before the next frame, the task of show 1
  // finds showNumber at 2 and does nothing; show 2 is closed by its own task.
  const unsigned show = ++state_->showNumber;
  Console::Info("privacy popup: " + content.title + " | " + content.termsButtonLabel + ": " +
                content.termsLink + " | " + content.privacyButtonLabel + ": " +
                content.privacyLink);
  if (state_->settings.answer != DesktopPopupAnswer::AcceptAutomatically) return;
  // The state belongs to this popup alone, so a live state means a live `this`.
  world->dispatcher().PostNextFrame([weak = std::weak_ptr<State>(state_), show, this] {
    auto state = weak.lock();
    if (state && state->showNumber == show) Accept();
  });
}

const std::optional<PrivacyPopupContent>& DesktopPrivacyPopup::showing() const {
  return state_->showing;
}

bool DesktopPrivacyPopup::pauseGameWhenDisplayingPopup() const { return state_->pauseGame; }

bool DesktopPrivacyPopup::OpenLink(PrivacyPopupLink link) {
  if (!state_->showing) return false;
  const std::string& address = link == PrivacyPopupLink::TermsOfService
                                   ? state_->showing->termsLink
                                   : state_->showing->privacyLink;
  if (!IsWebAddress(address)) {
    Console::Warning("privacy popup: not opening '" + address +
                     "': only http and https addresses are opened.");
    return false;
  }
  if (state_->opener) state_->opener(address);
  return true;
}

void DesktopPrivacyPopup::Accept() {
  if (!state_->showing) return;
  // Cleared before the message goes out, so a popup that the receiver shows in response is not
  // wiped here, and a repeated Accept stops at the check above.
  state_->showing.reset();
  World* world = World::Current();
  // The popup is already closed by now, so an undelivered message only warns.
  if (world == nullptr ||
      !world->SendMessageTo(kPrivacyPopupReceiverObject, kPrivacyPopupClosedMessage, {})) {
    Console::Warning(std::string("privacy popup: closed, but no '") + kPrivacyPopupReceiverObject +
                     "' object received the close message.");
  }
}

void DesktopPrivacyPopup::SetLinkOpener(LinkOpener opener) {
  // An empty function brings back the console writer, so links keep a visible effect.
  state_->opener = opener ? std::move(opener) : LinkOpener(&WriteAddressOnConsole);
}

void DesktopPrivacyPopup::SetSettings(DesktopPrivacyPopupSettings settings) {
  state_->settings = settings;
}

}  // namespace rv
