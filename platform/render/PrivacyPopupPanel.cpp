#include "platform/render/PrivacyPopupPanel.h"

#include <algorithm>

#include "platform/android/DesktopPrivacyPopup.h"
#include "platform/render/UiDrawer.h"

namespace rv {
namespace {

UiRect Box(float x, float y, float w, float h) { return {{x, y}, {w, h}}; }

void Button(UiDrawer& ui, const UiRect& box, const std::string& label, const Color& fill,
            float pixels) {
  ui.Rect(box.min, box.max(), fill);
  ui.Text(label, box, pixels, {0.5f, 0.5f}, {1, 1, 1, 1});
}

}  // namespace

bool PrivacyPopupPanel::showing() const { return popup_->showing().has_value(); }

PrivacyPopupPanel::Layout PrivacyPopupPanel::LayoutFor(glm::ivec2 screen) {
  const glm::vec2 s(screen);
  const float w = std::min(s.x * 0.86f, s.y * 0.6f);
  const float h = std::min(s.y * 0.7f, w * 1.3f);
  const float x = (s.x - w) * 0.5f, y = (s.y - h) * 0.5f;
  const float pad = w * 0.06f;
  const float button = h * 0.1f;
  Layout layout;
  layout.panel = Box(x, y, w, h);
  layout.title = Box(x + pad, y + h - pad - h * 0.1f, w - 2 * pad, h * 0.1f);
  layout.accept = Box(x + pad, y + pad, w - 2 * pad, button);
  layout.terms = Box(x + pad, y + 2 * pad + button, (w - 3 * pad) * 0.5f, button);
  layout.privacy =
      Box(x + 2 * pad + (w - 3 * pad) * 0.5f, y + 2 * pad + button, (w - 3 * pad) * 0.5f, button);
  const float descriptionBottom = y + 3 * pad + 2 * button;
  layout.description =
      Box(x + pad, descriptionBottom, w - 2 * pad, layout.title.min.y - pad - descriptionBottom);
  return layout;
}

void PrivacyPopupPanel::Draw(UiDrawer& ui, glm::ivec2 screen) const {
  const auto& content = popup_->showing();
  if (!content) return;
  const Layout layout = LayoutFor(screen);
  const float text = layout.panel.size.x * 0.045f;
  ui.Rect({0, 0}, glm::vec2(screen), {0, 0, 0, 0.55f});
  ui.Rect(layout.panel.min, layout.panel.max(), {0.98f, 0.98f, 1.0f, 1.0f});
  ui.Text(content->title, layout.title, text * 1.4f, {0.5f, 0.5f}, {0.1f, 0.1f, 0.15f, 1});
  ui.Text(content->description, layout.description, text, {0.0f, 1.0f}, {0.2f, 0.2f, 0.25f, 1});
  Button(ui, layout.terms, content->termsButtonLabel, {0.35f, 0.45f, 0.6f, 1}, text * 0.9f);
  Button(ui, layout.privacy, content->privacyButtonLabel, {0.35f, 0.45f, 0.6f, 1}, text * 0.9f);
  Button(ui, layout.accept, content->acknowledgeButtonLabel, {0.2f, 0.65f, 0.3f, 1}, text * 1.1f);
}

bool PrivacyPopupPanel::Release(glm::vec2 point, glm::ivec2 screen) {
  if (!showing()) return false;
  const Layout layout = LayoutFor(screen);
  if (layout.accept.Contains(point)) {
    popup_->Accept();
  } else if (layout.terms.Contains(point)) {
    (void)popup_->OpenLink(PrivacyPopupLink::TermsOfService);
  } else if (layout.privacy.Contains(point)) {
    (void)popup_->OpenLink(PrivacyPopupLink::PrivacyPolicy);
  }
  return true;
}

}  // namespace rv
