/*
 * Drives a simulated advert network on a hand-moved clock and checks what AdvertPanel makes of it,
 * both in rendered pixels and in its status text. ScriptedNetwork supplies loaded adverts, and
 * AdvertFrame renders the panel off screen and reads colours back. Time moves only through
 * Advance, so a test shows an advert, advances, draws, and then samples points taken from the
 * panel's layout. Samples come from the last Draw, which has to be repeated after a change of
 * state.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/render/AdvertPanel.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/sdks/SimAdNetwork.h"

// Off-screen frames of the simulated adverts over an empty world (which clears to black), checked
// by the colours of screen regions where the panel's layout puts things.
namespace rv {
namespace {

constexpr glm::ivec2 kScreen{640, 480};

using Rgb = std::array<float, 3>;

Rgb ToRgb(const Color& c) { return {c.r, c.g, c.b}; }

// Sums the differences of the three channels, so it runs from 0 to 3. The 0.05 used as "same
// colour" allows about 12 steps of 255 over all channels together.
float Distance(const Rgb& a, const Rgb& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// A network in a window's mode, on a clock the test moves, with a rewarded advert and a banner
// that load at once.
struct ScriptedNetwork {
  // The clock captures `this`, so the object must stay where it was built. Both loads are scripted
  // with no delay and complete in the Pump at the end; after that the adverts are ready to show.
  ScriptedNetwork() {
    network.SetClock([this] { return now; });
    network.SetFinishesByItself(false);
    network.ScriptLoad(SimAdFormat::Rewarded, {{SimStepKind::LoadOk, 0.0}});
    network.ScriptLoad(SimAdFormat::Banner, {{SimStepKind::LoadOk, 0.0}});
    network.Load(SimAdFormat::Rewarded);
    network.Load(SimAdFormat::Banner);
    network.Pump();
  }
  // Moving the clock alone changes nothing: the network acts on the new time when it is pumped.
  void Advance(double seconds) {
    now += seconds;
    network.Pump();
  }

  double now = 0.0;
  SimAdNetwork network;
};

class AdvertFrame {
 public:
  // The renderer reaches the panel through this pointer in later draws, so the panel has to
  // outlive the frame.
  explicit AdvertFrame(AdvertPanel& panel) { renderer_.SetAdvertPanel(&panel); }

  void Draw() {
    context_.Bind();
    renderer_.Draw(world_, kScreen);
    context_.ReadPixels(rgba_);
  }
  // Rows start at the bottom of the screen with four bytes per pixel: {320, 4} is byte (4 * 640 +
  // 320) * 4 = 11520. Fractions are cut off and nothing checks the range, so points have to lie
  // inside kScreen.
  Rgb At(glm::vec2 point) const {
    const std::size_t at =
        (static_cast<std::size_t>(point.y) * static_cast<std::size_t>(kScreen.x) +
         static_cast<std::size_t>(point.x)) *
        4;
    return {rgba_[at] / 255.0f, rgba_[at + 1] / 255.0f, rgba_[at + 2] / 255.0f};
  }

 private:
  OffscreenContext context_{kScreen};  // first: the renderer needs the current context
  FrameRenderer renderer_;
  World world_;
  std::vector<std::uint8_t> rgba_;
};

// Points of the middle of the screen clear of the panel's text.
const std::array<glm::vec2, 3> kMiddle{glm::vec2{320, 130}, glm::vec2{320, 400},
                                       glm::vec2{100, 400}};
constexpr glm::vec2 kBottom{320, 4};
const Rgb kBlack{0, 0, 0};

TEST(AdvertScreenshotTest, RewardedAdvertCoversTheScreenAndTheBannerSitsAtTheBottom) {
  ScriptedNetwork scripted;
  AdvertPanel panel;
  panel.SetNetwork(&scripted.network);
  AdvertFrame frame(panel);
  const AdvertPanel::Layout layout = AdvertPanel::LayoutFor(kScreen);

  scripted.network.SetBannerVisible(true);
  scripted.network.Show(SimAdFormat::Rewarded, "level_end");
  scripted.Advance(0.5);
  ASSERT_TRUE(panel.showing());
  frame.Draw();
  for (glm::vec2 point : kMiddle) {
    EXPECT_LT(Distance(frame.At(point), ToRgb(AdvertPanel::kPanelColor)), 0.05f)
        << point.x << "," << point.y;
  }
  // Two pixels in from the corner is inside the button's area but clear of its edge.
  EXPECT_LT(Distance(frame.At(layout.close.min + glm::vec2(2)), ToRgb(AdvertPanel::kPanelColor)),
            0.05f)
      << "no close button before the reward";
  EXPECT_GT(Distance(frame.At(layout.picture.center()), ToRgb(AdvertPanel::kPanelColor)), 0.3f)
      << "the advert's picture is on the panel";
  EXPECT_GT(Distance(frame.At(layout.tag.min + glm::vec2(2)), ToRgb(AdvertPanel::kPanelColor)),
            0.5f)
      << "the simulated-advert tag is on the panel";
  // Before the reward neither a press elsewhere nor one where the close button will be closes it.
  EXPECT_TRUE(panel.Release(kMiddle[0], kScreen));
  // Release answers true when the panel takes the press, even if the press does nothing.
  EXPECT_TRUE(panel.Release(layout.close.center(), kScreen));
  // Pumping gives a wrongly accepted close the chance to take effect before showing() is checked.
  scripted.Advance(0.1);
  ASSERT_TRUE(panel.showing());

  // With the 0.6 s already passed, a full advertSeconds more is certain to go beyond the reward.
  scripted.Advance(scripted.network.policy().advertSeconds);
  frame.Draw();
  EXPECT_LT(Distance(frame.At(layout.close.min + glm::vec2(2)), ToRgb(AdvertPanel::kCloseColor)),
            0.05f)
      << "the close button shows once the reward is granted";
  EXPECT_TRUE(panel.Release(layout.close.center(), kScreen));
  scripted.Advance(0.1);
  EXPECT_FALSE(panel.showing());
  EXPECT_EQ(scripted.network.CountCalls("close by user"), 1);
  EXPECT_FALSE(panel.Release(layout.close.center(), kScreen))
      << "no advert: the game gets the press";

  frame.Draw();
  for (glm::vec2 point : kMiddle)
    EXPECT_LT(Distance(frame.At(point), kBlack), 0.05f) << "the panel is gone";
  const Rgb bottom = frame.At(kBottom);
  EXPECT_LT(Distance(bottom, ToRgb(AdvertPanel::kBannerColor)), 0.05f);
  EXPECT_GT(Distance(bottom, ToRgb(AdvertPanel::kPanelColor)), 0.5f);
  // Four pixels above the strip the empty world's black has to show again.
  EXPECT_LT(Distance(frame.At({320, layout.banner.max().y + 4}), kBlack), 0.05f) << "only a strip";
}

TEST(AdvertScreenshotTest, WithoutANetworkNothingIsDrawn) {
  AdvertPanel panel;
  AdvertFrame frame(panel);
  frame.Draw();
  EXPECT_FALSE(panel.showing());
  EXPECT_FALSE(panel.Release(kMiddle[0], kScreen));
  EXPECT_LT(Distance(frame.At(kMiddle[0]), kBlack), 0.05f);
  EXPECT_LT(Distance(frame.At(kBottom), kBlack), 0.05f);
}

// The status line counts down to the reward and then says it was granted.
TEST(AdvertPanelTest, StatusLineFollowsTheRewardCountdown) {
  ScriptedNetwork scripted;
  scripted.network.Show(SimAdFormat::Rewarded, "level_end");
  scripted.Advance(1.2);
  ASSERT_TRUE(scripted.network.Presentation());
  const double length = scripted.network.policy().advertSeconds;
  // Seconds are rounded up: if advertSeconds were 5, 3.8 s would remain and the text would start
  // with "Reward in 4 s".
  const std::string expected =
      "Reward in " + std::to_string(static_cast<int>(std::ceil(length - 1.2))) + " s";
  // rfind with position 0 can match only at the start, so this tests a prefix and allows more text
  // after it.
  EXPECT_EQ(AdvertPanel::StatusText(*scripted.network.Presentation()).rfind(expected, 0), 0u)
      << AdvertPanel::StatusText(*scripted.network.Presentation());
  scripted.Advance(length);
  ASSERT_TRUE(scripted.network.Presentation()) << "it waits for the close button";
  EXPECT_EQ(AdvertPanel::StatusText(*scripted.network.Presentation()), "Reward granted");
}

}  // namespace
}  // namespace rv
