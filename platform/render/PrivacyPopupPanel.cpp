/*
 * Paints the privacy popup and turns releases and keys into button presses. Drawing and hit
 * testing both take their boxes from LayoutFor, so what is seen is what can be pressed. Mouse and
 * keyboard meet in Press, which accepts the popup or opens a link and leaves a notice that the
 * next Draw shows. Once the popup no longer shows, drawing does nothing and input is passed on.
 */
#include "platform/render/PrivacyPopupPanel.h"

#include <algorithm>

#include "platform/android/DesktopPrivacyPopup.h"
#include "platform/render/UiDrawer.h"

namespace rv {
namespace {

constexpr const char* kKeysHint = "Tab moves between the buttons, Enter presses one.";
constexpr Color kLinkColor{0.35f, 0.45f, 0.6f, 1};
constexpr Color kAcceptColor{0.2f, 0.65f, 0.3f, 1};
constexpr Color kFocusColor{0.95f, 0.65f, 0.1f, 1};

UiRect Box(float x, float y, float w, float h) { return {{x, y}, {w, h}}; }

// The same 0.045 of the panel's width that LayoutFor sizes its rows by; change both together or
// the texts outgrow their boxes.
float TextPixels(const PrivacyPopupPanel::Layout& layout) { return layout.panel.size.x * 0.045f; }

void Button(UiDrawer& ui, const UiRect& box, const std::string& label, const Color& fill,
            float pixels, bool focused) {
  // The larger focus box goes down first and the fill covers its middle, so only a border of 0.3
  // of the text size stays visible.
  if (focused) {
    const glm::vec2 frame(pixels * 0.3f);
    ui.Rect(box.min - frame, box.max() + frame, kFocusColor);
  }
  ui.Rect(box.min, box.max(), fill);
  ui.Text(label, box, pixels, {0.5f, 0.5f}, {1, 1, 1, 1});
}

}  // namespace

bool PrivacyPopupPanel::showing() const { return popup_->showing().has_value(); }

// Sized for its texts: a title line, three lines of description, two small lines of notice and
// the buttons, stacked from the bottom.
PrivacyPopupPanel::Layout PrivacyPopupPanel::LayoutFor(glm::ivec2 screen) {
  const glm::vec2 s(screen);
  // The tighter limit wins: a 1080 by 1920 screen gives 928.8 (86% of the width), a 1920 by 1080
  // screen 648 (60% of the height).
  const float w = std::min(s.x * 0.86f, s.y * 0.6f);
  const float text = w * 0.045f;
  const float pad = w * 0.06f;
  const float button = text * 2.6f;
  const float title = text * 2.2f;
  const float description = text * 1.3f * 3;
  const float notice = text * 0.8f * 1.3f * 2;
  // Every part scales with w, and the sum is about 0.902 w. As w is at most 0.6 of the screen's
  // height, the panel takes at most about 54% of it and always fits. Four of the five pads lie
  // below the title, the fifth above it.
  const float h = 5 * pad + 2 * button + notice + description + title;
  const float x = (s.x - w) * 0.5f, y = (s.y - h) * 0.5f;
  Layout layout;
  layout.panel = Box(x, y, w, h);
  layout.accept = Box(x + pad, y + pad, w - 2 * pad, button);
  // Two halves and three pads fill the width: with w = 600, pad is 36 and each half 246.
  const float half = (w - 3 * pad) * 0.5f;
  layout.terms = Box(x + pad, y + 2 * pad + button, half, button);
  layout.privacy = Box(x + 2 * pad + half, y + 2 * pad + button, half, button);
  layout.notice = Box(x + pad, layout.terms.max().y + pad * 0.5f, w - 2 * pad, notice);
  layout.description = Box(x + pad, layout.notice.max().y + pad * 0.5f, w - 2 * pad, description);
  layout.title = Box(x + pad, layout.description.max().y + pad, w - 2 * pad, title);
  return layout;
}

void PrivacyPopupPanel::Draw(UiDrawer& ui, glm::ivec2 screen) const {
  const auto& content = popup_->showing();
  if (!content) return;
  const Layout layout = LayoutFor(screen);
  const float text = TextPixels(layout);
  ui.Rect({0, 0}, glm::vec2(screen), {0, 0, 0, 0.55f});
  ui.Rect(layout.panel.min, layout.panel.max(), {0.98f, 0.98f, 1.0f, 1.0f});
  ui.Text(content->title, layout.title, text * 1.4f, {0.5f, 0.5f}, {0.1f, 0.1f, 0.15f, 1});
  ui.Text(content->description, layout.description, text, {0.0f, 1.0f}, {0.2f, 0.2f, 0.25f, 1});
  ui.Text(notice_.empty() ? kKeysHint : notice_, layout.notice, text * 0.8f, {0.5f, 0.5f},
          {0.3f, 0.35f, 0.5f, 1});
  Button(ui, layout.terms, content->termsButtonLabel, kLinkColor, text * 0.9f,
         focus_ == Focus::Terms);
  Button(ui, layout.privacy, content->privacyButtonLabel, kLinkColor, text * 0.9f,
         focus_ == Focus::Privacy);
  Button(ui, layout.accept, content->acknowledgeButtonLabel, kAcceptColor, text * 1.1f,
         focus_ == Focus::Accept);
}

bool PrivacyPopupPanel::Release(glm::vec2 point, glm::ivec2 screen) {
  if (!showing()) return false;
  // The screen size must be the one given to Draw, or the boxes tested here differ from those
  // painted.
  const Layout layout = LayoutFor(screen);
  if (layout.accept.Contains(point)) {
    Press(Focus::Accept);
  } else if (layout.terms.Contains(point)) {
    Press(Focus::Terms);
  } else if (layout.privacy.Contains(point)) {
    Press(Focus::Privacy);
  }
  return true;
}

bool PrivacyPopupPanel::Key(WindowEvent::Key key) {
  if (!showing()) return false;
  if (key == WindowEvent::Key::Tab) {
    // Goes round Terms, Privacy, Accept; from the initial Accept the first Tab lands on Terms.
    focus_ = focus_ == Focus::Terms     ? Focus::Privacy
             : focus_ == Focus::Privacy ? Focus::Accept
                                        : Focus::Terms;
  } else if (key == WindowEvent::Key::Enter) {
    Press(focus_);
  }
  return true;
}

void PrivacyPopupPanel::Press(Focus button) {
  // A button pressed by pointer takes the focus too, so a following Enter presses it again.
  focus_ = button;
  if (button == Focus::Accept) {
    popup_->Accept();
    focus_ = Focus::Accept;  // the next popup starts there
    notice_.clear();
    return;
  }
  const bool terms = button == Focus::Terms;
  // Reading showing() without a test relies on Release and Key having checked it; the accept
  // branch has returned before this point.
  const std::string& address =
      terms ? popup_->showing()->termsLink : popup_->showing()->privacyLink;
  if (!popup_->OpenLink(terms ? PrivacyPopupLink::TermsOfService
                              : PrivacyPopupLink::PrivacyPolicy)) {
    notice_ = "Not opened: only web addresses are opened.";
  } else if (linksOpenInBrowser_) {
    // linksOpenInBrowser_ only picks the wording here; the opening itself was done by OpenLink.
    notice_ = "Opened in your browser: " + address;
  } else {
    notice_ = "Printed on the console (RV_OPEN_LINKS=1 opens your browser): " + address;
  }
}

}  // namespace rv
