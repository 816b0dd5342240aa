#include "platform/render/AdvertPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/UiDrawer.h"
#include "platform/sdks/SimAdNetwork.h"

namespace rv {
namespace {

constexpr Color kTextColor{0.95f, 0.95f, 1.0f, 1.0f};
constexpr Color kDimTextColor{0.7f, 0.72f, 0.8f, 1.0f};
constexpr Color kBannerTextColor{0.1f, 0.1f, 0.1f, 1.0f};

UiRect Box(float x, float y, float w, float h) { return {{x, y}, {w, h}}; }

}  // namespace

bool AdvertPanel::showing() const {
  return network_ != nullptr && network_->Presentation().has_value();
}

AdvertPanel::Layout AdvertPanel::LayoutFor(glm::ivec2 screen) {
  const glm::vec2 s(screen);
  const float unit = std::min(s.x, s.y);
  const float pad = unit * 0.05f;
  const float line = unit * 0.1f;
  const float closeSize = unit * 0.12f;
  Layout layout;
  layout.title = Box(pad, s.y * 0.5f + line, s.x - 2 * pad, line);
  layout.details = Box(pad, s.y * 0.5f, s.x - 2 * pad, line);
  layout.status = Box(pad, s.y * 0.5f - line, s.x - 2 * pad, line);
  layout.close = Box(s.x - pad - closeSize, s.y - pad - closeSize, closeSize, closeSize);
  layout.banner = Box(0, 0, s.x, std::max(24.0f, s.y * 0.08f));
  return layout;
}

std::string AdvertPanel::StatusText(const SimAdPresentation& presentation) {
  const int seconds = static_cast<int>(std::ceil(presentation.secondsLeft));
  if (presentation.format == SimAdFormat::Rewarded) {
    if (presentation.rewardEarned) return "Reward granted";
    return "Reward in " + std::to_string(seconds) + " s (closing now earns nothing)";
  }
  if (seconds > 0) return "Ends in " + std::to_string(seconds) + " s";
  return "";
}

void AdvertPanel::Draw(UiDrawer& ui, glm::ivec2 screen) const {
  if (network_ == nullptr) return;
  const Layout layout = LayoutFor(screen);
  DrawBanner(ui, layout);
  DrawFullScreen(ui, layout, screen);
}

void AdvertPanel::DrawBanner(UiDrawer& ui, const Layout& layout) const {
  const SimBannerPresentation banner = network_->BannerPresentation();
  if (!banner.visible) return;
  ui.Rect(layout.banner.min, layout.banner.max(), kBannerColor);
  ui.Text("Banner advert - " + banner.network, layout.banner, layout.banner.size.y * 0.5f,
          {0.5f, 0.5f}, kBannerTextColor);
}

void AdvertPanel::DrawFullScreen(UiDrawer& ui, const Layout& layout, glm::ivec2 screen) const {
  const std::optional<SimAdPresentation> advert = network_->Presentation();
  if (!advert) return;
  const float text = layout.title.size.y * 0.6f;
  ui.Rect({0, 0}, glm::vec2(screen), kPanelColor);
  ui.Text(advert->network, layout.title, text * 1.2f, {0.5f, 0.5f}, kTextColor);
  ui.Text(std::string(SimAdFormatName(advert->format)) + " advert - " + advert->placement,
          layout.details, text, {0.5f, 0.5f}, kTextColor);
  ui.Text(StatusText(*advert), layout.status, text * 0.8f, {0.5f, 0.5f}, kDimTextColor);
  ui.Rect(layout.close.min, layout.close.max(), kCloseColor);
  ui.Text("X", layout.close, layout.close.size.y * 0.6f, {0.5f, 0.5f}, kTextColor);
}

bool AdvertPanel::Release(glm::vec2 point, glm::ivec2 screen) {
  if (!showing()) return false;
  if (LayoutFor(screen).close.Contains(point)) network_->CloseByUser();
  return true;
}

}  // namespace rv
