#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/Screenshot.h"
#include "game/heroes/HeroFigures.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/screens/UIActionButton.h"
#include "game/screens/UIHudScreen.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/World.h"

// Off-screen frames of each hero's HUD button on the shipped content (the screenshot command's
// --hero frame), compared by pixel statistics at button size: every two heroes' buttons differ
// clearly, and each button's badge holds the symbol of the hero's first power.
namespace app {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kGrid = 48;  // samples across a button or a badge

using Samples = std::vector<std::array<std::uint8_t, 3>>;

struct SeenHero {
  game::SuperPower firstPower{};
  Samples button;
  Samples badge;
};

// The frame's pixels over a rectangle, sampled on a kGrid x kGrid grid.
Samples Sample(const Screenshot& shot, const rv::UiRect& rect) {
  Samples out;
  for (int j = 0; j < kGrid; ++j) {
    for (int i = 0; i < kGrid; ++i) {
      const int x = static_cast<int>(rect.min.x + rect.size.x * (i + 0.5f) / kGrid);
      const int y = static_cast<int>(rect.min.y + rect.size.y * (j + 0.5f) / kGrid);
      std::array<std::uint8_t, 3> rgb{0, 0, 0};
      if (x >= 0 && y >= 0 && x < shot.width && y < shot.height) {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) +
                                static_cast<std::size_t>(x)) *
                               4;
        rgb = {shot.rgba[at], shot.rgba[at + 1], shot.rgba[at + 2]};
      }
      out.push_back(rgb);
    }
  }
  return out;
}

int ChannelGap(const std::array<std::uint8_t, 3>& a, const std::array<std::uint8_t, 3>& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The share of samples whose colours differ clearly.
float DifferingShare(const Samples& a, const Samples& b) {
  int differing = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differing += ChannelGap(a[i], b[i]) > 90 ? 1 : 0;
  return static_cast<float>(differing) / static_cast<float>(a.size());
}

// The share of samples well lighter than the badge's dark ground: the drawn symbol.
float SymbolShare(const Samples& badge) {
  int lit = 0;
  for (const auto& rgb : badge) lit += rgb[0] + rgb[1] + rgb[2] > 240 ? 1 : 0;
  return static_cast<float>(lit) / static_cast<float>(badge.size());
}

SeenHero TakeHero(game::HeroType type) {
  SeenHero seen;
  rv::UiRect iconRect;
  ScreenshotRequest request;
  request.contentDir = RV_CONTENT_DIR;
  request.stage = ShotStage::Race;
  request.width = kWidth;
  request.height = kHeight;
  request.frames = 30;
  request.hero = type;
  request.inspect = [&](rv::World&) {
    const game::UIHudScreen* hud = game::UIHudScreen::instance.get();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->actionButtons.size(), 1u);
    const game::UIActionButton* button = game::UIHudScreen::ButtonOf(hud->actionButtons[0]);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->icon.get(), nullptr);
    ASSERT_NE(button->hero, nullptr);
    const auto powers = game::PowersIn(button->hero->superPowers);
    seen.firstPower = powers.empty() ? game::SuperPower{} : powers.front();
    iconRect = button->icon->gameObject().GetComponent<rv::RectTransform>()->ScreenRect();
  };
  const Screenshot shot = TakeScreenshot(request);
  EXPECT_EQ(shot.error, "");
  if (!shot.error.empty() || iconRect.size.x <= 0.0f) return seen;
  // The icon is drawn as a square centred in its rectangle (its aspect is kept).
  const float side = std::min(iconRect.size.x, iconRect.size.y);
  const glm::vec2 square = iconRect.center() - glm::vec2(side * 0.5f);
  seen.button = Sample(shot, {square, glm::vec2(side)});
  const glm::vec2 badge = square + game::PowerBadgeCentre(0) * side;
  const float r = game::kPowerBadgeRadius * side * 0.8f;
  seen.badge = Sample(shot, {badge - glm::vec2(r), glm::vec2(2.0f * r)});
  return seen;
}

TEST(HeroButtonsTest, EveryHeroButtonIsItsOwnAndShowsItsPower) {
  std::vector<SeenHero> heroes;
  for (int t = 0; t < game::kHeroTypeCount; ++t) {
    SCOPED_TRACE(game::HeroTypeName(static_cast<game::HeroType>(t)));
    heroes.push_back(TakeHero(static_cast<game::HeroType>(t)));
    ASSERT_EQ(heroes.back().button.size(), static_cast<std::size_t>(kGrid * kGrid));
  }
  for (int a = 0; a < game::kHeroTypeCount; ++a) {
    const std::string nameA = game::HeroTypeName(static_cast<game::HeroType>(a));
    EXPECT_GT(SymbolShare(heroes[a].badge), 0.08f) << nameA << "'s badge shows no symbol";
    for (int b = a + 1; b < game::kHeroTypeCount; ++b) {
      const std::string pair = nameA + " / " + game::HeroTypeName(static_cast<game::HeroType>(b));
      EXPECT_GT(DifferingShare(heroes[a].button, heroes[b].button), 0.15f) << pair;
      const float badges = DifferingShare(heroes[a].badge, heroes[b].badge);
      if (heroes[a].firstPower == heroes[b].firstPower) {
        EXPECT_LT(badges, 0.02f) << pair << ": one power, one symbol";
      } else {
        EXPECT_GT(badges, 0.1f) << pair << ": two powers, one symbol";
      }
    }
  }
}

}  // namespace
}  // namespace app
