#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/UiFrame.h"

namespace rv {

class SimAdNetwork;
struct SimAdPresentation;
class UiDrawer;

// The simulated network's adverts as the window shows them: a banner strip along the bottom of
// the screen, and over everything a full-screen panel, each showing an invented advert (a title,
// a picture, a call to action) tagged as simulated. The full-screen panel counts down; its close
// button shows at once on an interstitial and once the reward is granted on a rewarded video.
// While a full-screen advert shows, every press belongs to the panel; a release on the shown close
// button closes the advert. Main thread only.
class AdvertPanel {
 public:
  static constexpr Color kPanelColor{0.06f, 0.07f, 0.12f, 1.0f};
  static constexpr Color kBannerColor{0.85f, 0.75f, 0.2f, 1.0f};
  static constexpr Color kCloseColor{0.8f, 0.25f, 0.25f, 1.0f};
  static constexpr Color kTagColor{0.97f, 0.97f, 0.97f, 1.0f};

  // Not owned; nullptr (the default) draws nothing.
  void SetNetwork(SimAdNetwork* network) { network_ = network; }

  // A full-screen advert is up.
  bool showing() const;
  void Draw(UiDrawer& ui, glm::ivec2 screen) const;
  // A release at the screen point: the close button closes the advert. Returns whether the panel
  // took the press (always, while a full-screen advert shows).
  bool Release(glm::vec2 point, glm::ivec2 screen);

  struct Layout {
    UiRect tag, close, picture, title, details, action, status;
    UiRect banner, bannerPicture, bannerTitle, bannerTag;
  };
  static Layout LayoutFor(glm::ivec2 screen);
  // The countdown line, or the granted reward.
  static std::string StatusText(const SimAdPresentation& presentation);
  // Whether the close button shows: at once, except on a rewarded video before its reward.
  static bool CloseOffered(const SimAdPresentation& presentation);

 private:
  void DrawBanner(UiDrawer& ui, const Layout& layout) const;
  void DrawFullScreen(UiDrawer& ui, const Layout& layout, glm::ivec2 screen) const;

  SimAdNetwork* network_ = nullptr;
};

}  // namespace rv
