#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "platform/engine/UiFrame.h"
#include "platform/render/Window.h"

namespace rv {

class DesktopPrivacyPopup;
class UiDrawer;

// The desktop privacy popup as a modal panel over the game: a dimmed screen, the title, the
// description, the two link buttons, the accept button and a line saying what became of the last
// link pressed (opened in the browser, or only printed; before that, which keys answer it). While
// the popup shows, every press and key belongs to the panel: a release on a button presses it; Tab
// moves the focus (drawn as a frame) from button to button, Enter presses the focused one (Accept
// at first). Main thread only.
class PrivacyPopupPanel {
 public:
  enum class Focus { Terms, Privacy, Accept };

  // `linksOpenInBrowser`: the popup's link opener hands addresses to the desktop's browser (the
  // panel says so); otherwise they are only printed, and the panel says that too.
  explicit PrivacyPopupPanel(DesktopPrivacyPopup& popup, bool linksOpenInBrowser = false)
      : popup_(&popup), linksOpenInBrowser_(linksOpenInBrowser) {}

  bool showing() const;
  void Draw(UiDrawer& ui, glm::ivec2 screen) const;
  // A release at the screen point: runs the button there. Returns whether the panel took the
  // press (always, while the popup shows).
  bool Release(glm::vec2 point, glm::ivec2 screen);
  // Tab and Enter, as above. Returns whether the panel took the key (any key, while it shows).
  bool Key(WindowEvent::Key key);

  Focus focus() const { return focus_; }
  // What became of the last link pressed; empty before one was.
  const std::string& notice() const { return notice_; }

  struct Layout {
    UiRect panel, title, description, notice, terms, privacy, accept;
  };
  static Layout LayoutFor(glm::ivec2 screen);

 private:
  void Press(Focus button);

  DesktopPrivacyPopup* popup_;
  bool linksOpenInBrowser_;
  Focus focus_ = Focus::Accept;
  std::string notice_;
};

}  // namespace rv
