/*
 * Renders the cross-promotion adverts of the desktop web view off screen and checks how their
 * creatives are placed, coloured and, when unusable, replaced. The fixture writes a two-coloured
 * PNG, a host page and a broken image into a temporary folder, then connects web view, panel and
 * renderer. A test shows an advert through the web view, calls Draw and samples the frame at
 * points derived from the panel's layout. A CapturingConsole counts the errors logged on the way.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/android/DesktopWebViewAdverts.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "platform/render/CrossPromoPanel.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/PngFile.h"

// Off-screen frames of the web view's cross-promotion adverts over an empty world (which clears
// to black), with creatives written as small PNG files for each test.
namespace rv {
namespace {

constexpr glm::ivec2 kScreen{640, 480};
// Twice as wide as high, so fitting it into the square creative area leaves bands above and below.
constexpr glm::ivec2 kCreativeSize{16, 8};
// The creative's upper half; its lower half is kLowerRgb (the image's orientation shows).
constexpr std::array<std::uint8_t, 3> kCreativeRgb{230, 40, 200};
constexpr std::array<std::uint8_t, 3> kLowerRgb{40, 200, 60};

using Rgb = std::array<float, 3>;

Rgb ToRgb(const Color& c) { return {c.r, c.g, c.b}; }
// Scales bytes to 0..1, the range At returns, so file colours and frame colours can be compared.
Rgb ToRgb(const std::array<std::uint8_t, 3>& c) {
  return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
}
const Rgb kCreative = ToRgb(kCreativeRgb);

float Distance(const Rgb& a, const Rgb& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

class CrossPromoFrameTest : public ::testing::Test {
 protected:
  // WaitForPlayer keeps a full-screen advert open until it is closed explicitly, so a test can
  // draw it as often as it needs.
  CrossPromoFrameTest() : webView_({DesktopWebViewAnswer::WaitForPlayer}) {
    std::filesystem::create_directories(folder_);
    std::ofstream(hostPage_) << "<html></html>";
    std::vector<std::uint8_t> rgba;  // rows bottom to top
    for (int y = 0; y < kCreativeSize.y; ++y) {
      // Rows run bottom to top, so rows 0 to 3 get the lower colour and rows 4 to 7 the upper one.
      // An image drawn upside down would swap them.
      const auto& rgb = y < kCreativeSize.y / 2 ? kLowerRgb : kCreativeRgb;
      for (int x = 0; x < kCreativeSize.x; ++x)
        rgba.insert(rgba.end(), {rgb[0], rgb[1], rgb[2], 255});
    }
    EXPECT_TRUE(WritePng(creative_, kCreativeSize.x, kCreativeSize.y, rgba));
    // The file exists and is named .png, so it fails when decoded and not when opened.
    std::ofstream(notAnImage_) << "not a picture";
    panel_.SetWebView(&webView_);
    renderer_.SetCrossPromoPanel(&panel_);
  }
  ~CrossPromoFrameTest() override {
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Builds the advert's content as a JSON object that maps the asset key to the image path. dump()
  // escapes characters in the path that JSON does not allow as they are.
  static std::string Content(const std::filesystem::path& creative) {
    return nlohmann::json{{"$asset_path_0$", creative.string()}}.dump();
  }
  // Replaces the pixels that At reads, so samples always belong to the latest Draw.
  void Draw() {
    context_.Bind();
    renderer_.Draw(world_, kScreen);
    context_.ReadPixels(rgba_);
  }
  // A larger y is higher on the screen, since rows start at the bottom. The index is not checked,
  // so the point has to lie inside kScreen.
  Rgb At(glm::vec2 point) const {
    const std::size_t at =
        (static_cast<std::size_t>(point.y) * static_cast<std::size_t>(kScreen.x) +
         static_cast<std::size_t>(point.x)) *
        4;
    return {rgba_[at] / 255.0f, rgba_[at + 1] / 255.0f, rgba_[at + 2] / 255.0f};
  }

  // The three paths below are built from this one in their initialisers, so it has to stay
  // declared before them.
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("rv-crosspromo-test-" + std::to_string(::getpid()));
  std::filesystem::path hostPage_ = folder_ / "host.html";
  std::filesystem::path creative_ = folder_ / "creative.png";
  std::filesystem::path notAnImage_ = folder_ / "broken.png";
  DesktopWebViewAdverts webView_;
  CrossPromoPanel panel_;
  OffscreenContext context_{kScreen};  // before the renderer: it needs the current context
  FrameRenderer renderer_;
  World world_;
  std::vector<std::uint8_t> rgba_;
};

TEST_F(CrossPromoFrameTest, InterstitialShowsItsCreativeFittedWithItsAspectKept) {
  CapturingConsole console;
  webView_.ShowInterstitial("promo", hostPage_.string(), Content(creative_));
  ASSERT_TRUE(panel_.showing());
  Draw();
  const UiRect area = CrossPromoPanel::LayoutFor(kScreen).creative;
  // The image is half as high as the square area: it fills the middle half of it, upright.
  const float quarter = area.size.y * 0.25f;
  // With an area 400 high the image covers heights 100 to 300. These points lie at 250 and 298, in
  // the upper half, the second one close to the image's top right corner.
  for (const glm::vec2 point : {area.center() + glm::vec2(0.0f, quarter * 0.5f),
                                area.max() - glm::vec2(2.0f, quarter + 2.0f)}) {
    EXPECT_LT(Distance(At(point), kCreative), 0.05f) << point.x << "," << point.y;
  }
  // The mirrored points, at heights 150 and 102 in the same example, have to show the lower
  // colour.
  for (const glm::vec2 point : {area.center() - glm::vec2(0.0f, quarter * 0.5f),
                                area.min + glm::vec2(2.0f, quarter + 2.0f)}) {
    EXPECT_LT(Distance(At(point), ToRgb(kLowerRgb)), 0.05f) << point.x << "," << point.y;
  }
  // Four pixels inside the bottom and top edges are the bands the image leaves free, where the
  // panel's own colour stays visible.
  for (const glm::vec2 point : {area.min + glm::vec2(area.size.x * 0.5f, 4.0f),
                                area.max() - glm::vec2(area.size.x * 0.5f, 4.0f)}) {
    EXPECT_LT(Distance(At(point), ToRgb(CrossPromoPanel::kPanelColor)), 0.05f)
        << "no stretching: " << point.x << "," << point.y;
  }
  const UiRect close = CrossPromoPanel::LayoutFor(kScreen).close;
  EXPECT_LT(Distance(At(close.min + glm::vec2(2)), ToRgb(CrossPromoPanel::kCloseColor)), 0.05f)
      << "drawing continues after the image";
  EXPECT_EQ(console.Count(LogChannel::Error), 0);
}

TEST_F(CrossPromoFrameTest, BannerShowsItsCreativeInsideTheStrip) {
  webView_.ShowBanner("strip", hostPage_.string(), Content(creative_));
  Draw();
  const UiRect strip = CrossPromoPanel::LayoutFor(kScreen).banner;
  // The strip is far wider than the image, so the height decides the scale, and a quarter of the
  // strip above its centre falls in the image's upper half.
  EXPECT_LT(Distance(At(strip.center() + glm::vec2(0.0f, strip.size.y * 0.25f)), kCreative), 0.05f);
  // A strip 60 high would hold an image 120 wide around its centre, so x = 8 near the left edge is
  // still plain banner.
  EXPECT_LT(Distance(At({8.0f, strip.center().y}), ToRgb(CrossPromoPanel::kBannerColor)), 0.05f)
      << "a wide strip keeps the image's aspect";
  EXPECT_LT(Distance(At({320, strip.max().y + 4}), Rgb{0, 0, 0}), 0.05f);
}

// A creative that cannot be shown keeps the coloured area naming it, frame after frame, and is
// reported once.
TEST_F(CrossPromoFrameTest, UnshowableCreativeFallsBackToTheColouredAreaAndLogsOnce) {
  // The two ways to fail: a file that is not there and one that is there but is no image.
  for (const std::filesystem::path& creative : {folder_ / "missing.png", notAnImage_}) {
    SCOPED_TRACE(creative.string());
    // A new console in each pass starts the error count from zero.
    CapturingConsole console;
    webView_.ShowInterstitial("promo", hostPage_.string(), Content(creative));
    ASSERT_TRUE(panel_.showing());
    Draw();
    // The second frame would log the error again if the failure were not remembered.
    Draw();
    const UiRect area = CrossPromoPanel::LayoutFor(kScreen).creative;
    EXPECT_LT(Distance(At(area.min + glm::vec2(4)), ToRgb(CrossPromoPanel::kCreativeColor)), 0.05f);
    EXPECT_EQ(console.Count(LogChannel::Error), 1);
    // The single error has to name the file, so that the faulty creative can be found from the
    // log.
    EXPECT_EQ(console.Count(LogChannel::Error, creative.string()), 1);
    // The advert would otherwise stay open, and the next pass has to start without one.
    webView_.CloseFullScreen();
  }
}

}  // namespace
}  // namespace rv
