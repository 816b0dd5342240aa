#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/UiFrame.h"

namespace rv {

class DesktopPrivacyPopup;
class UiDrawer;

// The desktop privacy popup as a modal panel over the game: a dimmed screen, the title, the
// description, the two link buttons and the accept button. While the popup shows, every press
// belongs to the panel; a release on a button opens its link or accepts. Main thread only.
class PrivacyPopupPanel {
 public:
  explicit PrivacyPopupPanel(DesktopPrivacyPopup& popup) : popup_(&popup) {}

  bool showing() const;
  void Draw(UiDrawer& ui, glm::ivec2 screen) const;
  // A release at the screen point: runs the button there. Returns whether the panel took the
  // press (always, while the popup shows).
  bool Release(glm::vec2 point, glm::ivec2 screen);

  struct Layout {
    UiRect panel, title, description, terms, privacy, accept;
  };
  static Layout LayoutFor(glm::ivec2 screen);

 private:
  DesktopPrivacyPopup* popup_;
};

}  // namespace rv
