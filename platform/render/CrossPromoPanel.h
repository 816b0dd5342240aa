#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/UiFrame.h"

namespace rv {

class DesktopWebViewAdverts;
struct WebViewPanel;
class UiDrawer;

// The desktop web view's cross-promotion adverts as the window shows them: a banner strip along
// the bottom of the screen showing its creative image and, over everything, a full-screen panel
// with the creative image, the advert's kind and, for a rewarded advert, the time left until the
// reward, with a close button. A creative that cannot be shown leaves its area coloured, naming
// the creative file. Every creative carries a small "ad" label in its top-left corner. While a
// full-screen advert shows every press belongs to the panel: a release on the close button closes
// it, anywhere else clicks it. A release on the banner clicks the banner. Main thread only.
class CrossPromoPanel {
 public:
  static constexpr Color kPanelColor{0.05f, 0.1f, 0.12f, 1.0f};
  static constexpr Color kCreativeColor{0.2f, 0.45f, 0.55f, 1.0f};
  static constexpr Color kBannerColor{0.25f, 0.6f, 0.7f, 1.0f};
  static constexpr Color kCloseColor{0.8f, 0.25f, 0.25f, 1.0f};
  static constexpr Color kAdLabelColor{0.98f, 0.85f, 0.25f, 1.0f};

  // Not owned; nullptr (the default) draws nothing.
  void SetWebView(DesktopWebViewAdverts* webView) { webView_ = webView; }

  // A full-screen advert is up.
  bool showing() const;
  void Draw(UiDrawer& ui, glm::ivec2 screen) const;
  // A release at the screen point. Returns whether the panel took the press (always, while a
  // full-screen advert shows; on the banner strip otherwise).
  bool Release(glm::vec2 point, glm::ivec2 screen);

  struct Layout {
    UiRect creative, caption, status, close, banner;
  };
  static Layout LayoutFor(glm::ivec2 screen);
  // "Interstitial - creative.png", "Rewarded - creative.png", "Banner - creative.png".
  static std::string Caption(const WebViewPanel& panel);

 private:
  void DrawBanner(UiDrawer& ui, const Layout& layout) const;
  void DrawFullScreen(UiDrawer& ui, const Layout& layout, glm::ivec2 screen) const;

  DesktopWebViewAdverts* webView_ = nullptr;
};

}  // namespace rv
