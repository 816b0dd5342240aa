/*
 * Draws the web view's cross-promotion banner and full-screen advert and turns releases into
 * clicks or closes. All advert state, including the reward countdown, lives in the web view, which
 * is asked again on each call. Draw and Release take their boxes from the same LayoutFor, so they
 * agree on where the close button and banner are when given the same screen size. A creative whose
 * image cannot be drawn falls back to text in the same box.
 */
#include "platform/render/CrossPromoPanel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/android/DesktopWebViewAdverts.h"
#include "platform/render/UiDrawer.h"

namespace rv {
namespace {

constexpr Color kTextColor{0.95f, 0.95f, 1.0f, 1.0f};
constexpr Color kDimTextColor{0.7f, 0.75f, 0.8f, 1.0f};

UiRect Box(float x, float y, float w, float h) { return {{x, y}, {w, h}}; }

const char* KindName(WebViewAdKind kind) {
  switch (kind) {
    case WebViewAdKind::Banner:
      return "Banner";
    case WebViewAdKind::Interstitial:
      return "Interstitial";
    case WebViewAdKind::Rewarded:
      return "Rewarded";
  }
  // Reached only by a value outside the listed kinds.
  return "";
}

// The small label in a creative's top-left corner that marks it as an advert.
void AdLabel(UiDrawer& ui, const UiRect& creative) {
  // The label is 40% of the creative's height, held between 12 and 28 pixels: a 24 pixel strip
  // gets 12, a 40 pixel one 16 and a 160 pixel one 28.
  const float height = std::max(12.0f, std::min(creative.size.y * 0.4f, 28.0f));
  const UiRect label{{creative.min.x, creative.max().y - height}, {height * 1.6f, height}};
  ui.Rect(label.min, label.max(), CrossPromoPanel::kAdLabelColor);
  ui.Text("ad", label, height * 0.75f, {0.5f, 0.5f}, {0.1f, 0.1f, 0.1f, 1.0f});
}

}  // namespace

bool CrossPromoPanel::showing() const {
  return webView_ != nullptr && webView_->fullScreen().has_value();
}

// Boxes are in pixels from the lower left corner, y upwards. On a 1000 x 2000 screen the square
// creative has side 900 and spans y 640 to 1540, the caption starts at 560 and the status line at
// 480.
CrossPromoPanel::Layout CrossPromoPanel::LayoutFor(glm::ivec2 screen) {
  const glm::vec2 s(screen);
  const float unit = std::min(s.x, s.y);
  const float pad = unit * 0.05f;
  const float line = unit * 0.08f;
  const float closeSize = unit * 0.12f;
  Layout layout;
  const float side = std::min(s.x - 2 * pad, s.y * 0.5f);
  // Two fifths of the square lie below mid-screen and three fifths above, which leaves room for
  // the two text lines under it.
  layout.creative = Box((s.x - side) * 0.5f, s.y * 0.5f - side * 0.4f, side, side);
  layout.caption = Box(pad, layout.creative.min.y - line, s.x - 2 * pad, line);
  layout.status = Box(pad, layout.caption.min.y - line, s.x - 2 * pad, line);
  layout.close = Box(s.x - pad - closeSize, s.y - pad - closeSize, closeSize, closeSize);
  layout.banner = Box(0, 0, s.x, std::max(24.0f, s.y * 0.08f));
  return layout;
}

std::string CrossPromoPanel::Caption(const WebViewPanel& panel) {
  // Only the last part of the path is shown; an empty path, or one ending in a separator, has no
  // such part and reads as "no creative".
  const std::string creative = std::filesystem::path(panel.creativeImagePath).filename().string();
  return std::string(KindName(panel.kind)) + " - " +
         (creative.empty() ? std::string("no creative") : creative);
}

void CrossPromoPanel::Draw(UiDrawer& ui, glm::ivec2 screen) const {
  if (webView_ == nullptr) return;
  const Layout layout = LayoutFor(screen);
  DrawBanner(ui, layout);
  DrawFullScreen(ui, layout, screen);
}

void CrossPromoPanel::DrawBanner(UiDrawer& ui, const Layout& layout) const {
  const std::optional<WebViewPanel> banner = webView_->banner();
  if (!banner) return;
  ui.Rect(layout.banner.min, layout.banner.max(), kBannerColor);
  // The empty path is tested first, so ImageFile is asked only for a real name, and its false
  // result brings up the caption instead.
  if (banner->creativeImagePath.empty() || !ui.ImageFile(banner->creativeImagePath, layout.banner))
    ui.Text("Cross-promotion " + Caption(*banner), layout.banner, layout.banner.size.y * 0.45f,
            {0.5f, 0.5f}, kTextColor);
  // Drawn last so that it lies over the image or the text.
  AdLabel(ui, layout.banner);
}

void CrossPromoPanel::DrawFullScreen(UiDrawer& ui, const Layout& layout, glm::ivec2 screen) const {
  const std::optional<WebViewPanel>& advert = webView_->fullScreen();
  if (!advert) return;
  const float text = layout.caption.size.y * 0.6f;
  ui.Rect({0, 0}, glm::vec2(screen), kPanelColor);
  if (advert->creativeImagePath.empty() ||
      !ui.ImageFile(advert->creativeImagePath, layout.creative)) {
    ui.Rect(layout.creative.min, layout.creative.max(), kCreativeColor);
    // Unlike the caption, this shows the whole path that could not be drawn.
    ui.Text(advert->creativeImagePath.empty() ? std::string("(no creative)")
                                              : advert->creativeImagePath,
            layout.creative, text * 0.6f, {0.5f, 0.5f}, kTextColor);
  }
  AdLabel(ui, layout.creative);
  ui.Text(Caption(*advert), layout.caption, text, {0.5f, 0.5f}, kTextColor);
  if (advert->kind == WebViewAdKind::Rewarded) {
    const double left = webView_->RewardSecondsLeft();
    // Rounded up, so 2.3 seconds left reads as 3, and the text changes to earned only once nothing
    // is left.
    const std::string status = left > 0.0 ? "Reward in " +
                                                std::to_string(static_cast<int>(std::ceil(left))) +
                                                " s (closing now earns nothing)"
                                          : "Reward earned";
    ui.Text(status, layout.status, text * 0.8f, {0.5f, 0.5f}, kDimTextColor);
  }
  // The close button is drawn for every kind, also while a reward is still pending; the status
  // line tells what closing then costs.
  ui.Rect(layout.close.min, layout.close.max(), kCloseColor);
  ui.Text("X", layout.close, layout.close.size.y * 0.6f, {0.5f, 0.5f}, kTextColor);
}

bool CrossPromoPanel::Release(glm::vec2 point, glm::ivec2 screen) {
  if (webView_ == nullptr) return false;
  const Layout layout = LayoutFor(screen);
  // The full-screen advert is tested first, so a banner beneath it cannot be clicked while it
  // shows.
  if (showing()) {
    if (layout.close.Contains(point)) {
      webView_->CloseFullScreen();
    } else {
      webView_->ClickFullScreen();
    }
    return true;
  }
  if (webView_->banner() && layout.banner.Contains(point)) {
    webView_->ClickBanner();
    return true;
  }
  return false;
}

}  // namespace rv
