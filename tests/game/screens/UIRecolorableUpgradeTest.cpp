/*
 * Checks how one coloured part of an upgrade card switches between its normal and its greyed look,
 * for an image, a text and a shadow on the same object. On creation the part saves the colours it
 * finds; SetBaseColor may replace them, and SetColor then picks the alternative with true or the
 * normal one with false. The grey formula is tested by itself first and then serves as the
 * expected value for the parts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/screens/UIRecolorableUpgrade.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiShadow.h"
#include "platform/engine/UiText.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

::testing::AssertionResult Near(const rv::Color& actual, const rv::Color& expected) {
  // Blended colours carry rounding errors and are compared with this tolerance; colours that are
  // merely copied are compared exactly.
  constexpr float kTolerance = 1e-5f;
  const bool near = std::abs(actual.r - expected.r) < kTolerance &&
                    std::abs(actual.g - expected.g) < kTolerance &&
                    std::abs(actual.b - expected.b) < kTolerance &&
                    std::abs(actual.a - expected.a) < kTolerance;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
         << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
         << expected.a << ")";
}

struct GreyCase {
  rv::Color in;
  rv::Color out;
};

class Grey : public ::testing::TestWithParam<GreyCase> {};

// Both steps go 40 % of the way, first to an opaque grey of the colour's luma, then to opaque
// black. For red the first step gives 0.6 * 1 + 0.4 * 0.299 = 0.7196 and the second 0.6 * 0.7196 =
// 0.43176. White already equals its luma grey, so the second step alone brings it to 0.6.
TEST_P(Grey, BlendsTowardLumaGreyThenTowardBlack) {
  EXPECT_TRUE(Near(UIRecolorableUpgrade::grey(GetParam().in), GetParam().out));
}

// Red: l = 0.299, m = (0.7196, 0.1196, 0.1196, 1), then 60 % of it. Half-transparent white:
// alpha 0.5 -> 0.7 -> 0.82, since both blends go toward opaque colours.
INSTANTIATE_TEST_SUITE_P(Colours, Grey,
                         ::testing::Values(GreyCase{{1, 1, 1, 1}, {0.6f, 0.6f, 0.6f, 1}},
                                           GreyCase{{0, 0, 0, 1}, {0, 0, 0, 1}},
                                           GreyCase{{1, 0, 0, 1},
                                                    {0.43176f, 0.07176f, 0.07176f, 1}},
                                           GreyCase{{1, 1, 1, 0.5f}, {0.6f, 0.6f, 0.6f, 0.82f}}));

// A part with an image, a text and a shadow of distinct colours.
class UIRecolorableUpgradeTest : public ::testing::Test {
 protected:
  // The object stays inactive until its graphics and the caller's settings are in place, so the
  // part is activated with its siblings and flags complete. The three colours differ to show which
  // one was saved.
  UIRecolorableUpgrade& Part(const std::function<void(UIRecolorableUpgrade&)>& configure = {}) {
    rv::GameObject& object = w->CreateGameObject("Part");
    object.SetActive(false);
    image = &object.AddComponent<rv::UiImage>();
    image->color = {0, 1, 0, 1};
    text = &object.AddComponent<rv::UiText>();
    text->color = {0, 0, 1, 1};
    shadow = &object.AddComponent<rv::UiShadow>();
    shadow->effectColor = {0.1f, 0.2f, 0.3f, 0.5f};
    auto& part = object.AddComponent<UIRecolorableUpgrade>();
    if (configure) configure(part);
    object.SetActive(true);
    return part;
  }

  rv::test::TestWorld w;
  rv::UiImage* image = nullptr;
  rv::UiText* text = nullptr;
  rv::UiShadow* shadow = nullptr;
};

TEST_F(UIRecolorableUpgradeTest, SavesTheTextsColourOverTheImagesAtCreation) {
  UIRecolorableUpgrade& part = Part();
  EXPECT_TRUE(part.savedColor);
  EXPECT_EQ(part.startColor, (rv::Color{0, 0, 1, 1}));
  EXPECT_EQ(part.shadowStartColor, (rv::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

TEST_F(UIRecolorableUpgradeTest, BaseColourBecomesTheNormalColourWithADarkerShadow) {
  UIRecolorableUpgrade& part = Part();
  const rv::Color base{1, 0.5f, 0, 0.5f};
  part.SetBaseColor(base);
  EXPECT_EQ(image->color, base);
  EXPECT_EQ(text->color, base);
  // 0.7 * (1, 0.5, 0) for the colour; the alpha rises toward 1, 0.5 + 0.3 * 0.5 = 0.65.
  const rv::Color shadowBase{0.7f, 0.35f, 0, 0.65f};  // 30 % toward opaque black
  EXPECT_TRUE(Near(shadow->effectColor, shadowBase));

  part.SetColor(true);
  EXPECT_TRUE(Near(image->color, UIRecolorableUpgrade::grey(base)));
  EXPECT_TRUE(Near(text->color, UIRecolorableUpgrade::grey(base)));
  EXPECT_TRUE(Near(shadow->effectColor, UIRecolorableUpgrade::grey(shadowBase)));
  // Going back restores the base exactly, so the normal colour has to be kept apart from the shown
  // one and not worked back from the grey.
  part.SetColor(false);
  EXPECT_EQ(image->color, base);
  EXPECT_TRUE(Near(shadow->effectColor, shadowBase));
}

// With automatic colours off, SetBaseColor changes neither the graphics nor the saved colour, and
// SetColor switches between the saved colours and the configured alternatives.
TEST_F(UIRecolorableUpgradeTest, FixedColoursIgnoreTheBaseColour) {
  UIRecolorableUpgrade& part = Part([](UIRecolorableUpgrade& p) {
    p.useAutomaticColors = false;
    p.altColor = {0.2f, 0.2f, 0.2f, 1};
    p.shadowAltColor = {0, 0, 0, 1};
  });
  part.SetBaseColor({1, 0, 0, 1});
  EXPECT_EQ(image->color, (rv::Color{0, 1, 0, 1})) << "untouched";
  EXPECT_EQ(part.startColor, (rv::Color{0, 0, 1, 1}));

  part.SetColor(true);
  EXPECT_EQ(image->color, (rv::Color{0.2f, 0.2f, 0.2f, 1}));
  EXPECT_EQ(text->color, (rv::Color{0.2f, 0.2f, 0.2f, 1}));
  EXPECT_EQ(shadow->effectColor, (rv::Color{0, 0, 0, 1}));
  // One normal colour serves both graphics, so the image turns blue here and does not return to
  // its initial green.
  part.SetColor(false);
  EXPECT_EQ(image->color, (rv::Color{0, 0, 1, 1})) << "the saved normal colour, the text's";
  EXPECT_EQ(shadow->effectColor, (rv::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

}  // namespace
}  // namespace game
