/*
 * Draws the simulated network's banner and full-screen advert and decides what a release does. The
 * panel keeps nothing but a pointer to the network and asks it for the current presentation on
 * every call, so the network alone holds the advert's progress. Draw and Release both derive their
 * boxes from LayoutFor and their close rule from CloseOffered, which keeps the button on screen
 * and the button under the finger the same. That holds as long as both are given the same screen
 * size.
 */
#include "platform/render/AdvertPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/MadeUpAdvert.h"
#include "platform/render/UiDrawer.h"
#include "platform/sdks/SimAdNetwork.h"

namespace rv {
namespace {

constexpr Color kTextColor{0.95f, 0.95f, 1.0f, 1.0f};
constexpr Color kDimTextColor{0.7f, 0.72f, 0.8f, 1.0f};
constexpr Color kBannerTextColor{0.1f, 0.1f, 0.1f, 1.0f};

UiRect Box(float x, float y, float w, float h) { return {{x, y}, {w, h}}; }

void Tag(UiDrawer& ui, const UiRect& box) {
  ui.Rect(box.min, box.max(), AdvertPanel::kTagColor);
  ui.Text(kSimulatedAdvertTag, box, box.size.y * 0.6f, {0.5f, 0.5f}, kBannerTextColor);
}

}  // namespace

// A banner alone does not count: only a full-screen presentation makes this true.
bool AdvertPanel::showing() const {
  return network_ != nullptr && network_->Presentation().has_value();
}

// Boxes are in pixels from the lower left corner, with y growing upwards. Sizes scale with the
// shorter side, and the title, details and action are stacked downwards from the picture's lower
// edge at half height. On a 1000 x 2000 screen the pad is 50 and the close button starts at (830,
// 1830); the picture spans y 1000 to 1780, the title starts at 850, the details at 770 and the
// action at 645.
AdvertPanel::Layout AdvertPanel::LayoutFor(glm::ivec2 screen) {
  const glm::vec2 s(screen);
  const float unit = std::min(s.x, s.y);
  const float pad = unit * 0.05f;
  const float line = unit * 0.1f;
  const float closeSize = unit * 0.12f;
  Layout layout;
  layout.close = Box(s.x - pad - closeSize, s.y - pad - closeSize, closeSize, closeSize);
  layout.tag = Box(pad, s.y - pad - line * 0.5f, unit * 0.42f, line * 0.5f);
  const float pictureTop = layout.close.min.y - pad;
  const float pictureBottom = s.y * 0.5f;
  // The picture is 1.4 times as wide as it is high unless the screen is too narrow: at 1000 x 2000
  // its 780 height would ask for 1092, so the 900 between the pads wins.
  const float pictureWidth = std::min(s.x - 2 * pad, (pictureTop - pictureBottom) * 1.4f);
  layout.picture =
      Box((s.x - pictureWidth) * 0.5f, pictureBottom, pictureWidth, pictureTop - pictureBottom);
  layout.title = Box(pad, pictureBottom - pad - line, s.x - 2 * pad, line);
  layout.details = Box(pad, layout.title.min.y - line * 0.8f, s.x - 2 * pad, line * 0.8f);
  const float actionWidth = std::min(s.x - 2 * pad, unit * 0.5f);
  layout.action =
      Box((s.x - actionWidth) * 0.5f, layout.details.min.y - pad * 0.5f - line, actionWidth, line);
  layout.status = Box(pad, pad * 0.5f, s.x - 2 * pad, line * 0.7f);

  // The strip takes 8% of the height but at least 24 pixels, so a 200 pixel high window gets 24,
  // not 16.
  layout.banner = Box(0, 0, s.x, std::max(24.0f, s.y * 0.08f));
  const float inset = layout.banner.size.y * 0.1f;
  const float side = layout.banner.size.y - 2 * inset;
  layout.bannerPicture = Box(inset, inset, side * 1.4f, side);
  layout.bannerTag = Box(s.x - inset - side * 2.2f, inset, side * 2.2f, side * 0.3f);
  const float titleLeft = layout.bannerPicture.max().x + inset;
  // The title gets what is left between the picture and the tag, with an inset on either side.
  layout.bannerTitle = Box(titleLeft, inset, layout.bannerTag.min.x - inset - titleLeft,
                           layout.banner.size.y - 2 * inset);
  return layout;
}

std::string AdvertPanel::StatusText(const SimAdPresentation& presentation) {
  // Rounding up keeps the count at 1 while any part of the last second remains: 0.2 shows as 1,
  // and 0 appears only when the time is over.
  const int seconds = static_cast<int>(std::ceil(presentation.secondsLeft));
  if (presentation.format == SimAdFormat::Rewarded) {
    if (presentation.rewardEarned) return "Reward granted";
    return "Reward in " + std::to_string(seconds) + " s";
  }
  if (seconds > 0) return "Ends in " + std::to_string(seconds) + " s";
  return "";
}

bool AdvertPanel::CloseOffered(const SimAdPresentation& presentation) {
  return presentation.format != SimAdFormat::Rewarded || presentation.rewardEarned;
}

void AdvertPanel::Draw(UiDrawer& ui, glm::ivec2 screen) const {
  if (network_ == nullptr) return;
  const Layout layout = LayoutFor(screen);
  // The banner goes first so that the opaque full-screen panel covers it.
  DrawBanner(ui, layout);
  DrawFullScreen(ui, layout, screen);
}

void AdvertPanel::DrawBanner(UiDrawer& ui, const Layout& layout) const {
  const SimBannerPresentation banner = network_->BannerPresentation();
  if (!banner.visible) return;
  const MadeUpAdvert& advert = MadeUpAdvert::For(banner.network);
  ui.Rect(layout.banner.min, layout.banner.max(), kBannerColor);
  advert.DrawPicture(ui, layout.bannerPicture);
  ui.Text(std::string(advert.title) + " - " + advert.action, layout.bannerTitle,
          layout.bannerTitle.size.y * 0.4f, {0.5f, 0.5f}, kBannerTextColor);
  Tag(ui, layout.bannerTag);
}

void AdvertPanel::DrawFullScreen(UiDrawer& ui, const Layout& layout, glm::ivec2 screen) const {
  const std::optional<SimAdPresentation> shown = network_->Presentation();
  if (!shown) return;
  const MadeUpAdvert& advert = MadeUpAdvert::For(shown->placement);
  const float text = layout.title.size.y * 0.6f;
  ui.Rect({0, 0}, glm::vec2(screen), kPanelColor);
  Tag(ui, layout.tag);
  advert.DrawPicture(ui, layout.picture);
  ui.Text(advert.title, layout.title, text * 1.2f, {0.5f, 0.5f}, kTextColor);
  ui.Text(advert.tagline, layout.details, text * 0.75f, {0.5f, 0.5f}, kDimTextColor);
  // This box is only painted; Release tests the close button and nothing else.
  ui.Rect(layout.action.min, layout.action.max(), advert.figure);
  ui.Text(advert.action, layout.action, text * 0.9f, {0.5f, 0.5f}, kTextColor);
  ui.Text(StatusText(*shown), layout.status, text * 0.8f, {0.5f, 0.5f}, kDimTextColor);
  if (!CloseOffered(*shown)) return;
  ui.Rect(layout.close.min, layout.close.max(), kCloseColor);
  ui.Text("X", layout.close, layout.close.size.y * 0.6f, {0.5f, 0.5f}, kTextColor);
}

bool AdvertPanel::Release(glm::vec2 point, glm::ivec2 screen) {
  const std::optional<SimAdPresentation> shown =
      network_ != nullptr ? network_->Presentation() : std::nullopt;
  if (!shown) return false;
  // A release elsewhere, or before the button is offered, changes nothing but is still reported as
  // taken, so it does not reach what lies under the panel.
  if (CloseOffered(*shown) && LayoutFor(screen).close.Contains(point)) network_->CloseByUser();
  return true;
}

}  // namespace rv
