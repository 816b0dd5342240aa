/*
 * Draws stages of the game through TakeScreenshot and compares two views of the same frame: the
 * world's objects, read in the request's inspect callback, and the returned pixels. The callback
 * copies flags, texts and screen rectangles into the test's locals, and once the call returns, a
 * Frame measures the colours inside those rectangles. Both sides share one coordinate system, with
 * y growing upwards from the bottom row. One parameterised test covers each stage in turn, two
 * more look closely at the teaching hints, and the last draws nothing and checks the list of files
 * and arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Screenshot.h"
#include "game/core/GameEvents.h"
#include "game/screens/UICompleteScreen.h"
#include "game/screens/UIFailScreen.h"
#include "game/screens/UIHelpHint.h"
#include "game/screens/UIHudScreen.h"
#include "game/screens/UIMainScreen.h"
#include "game/screens/UINewUnlockScreen.h"
#include "game/screens/UIPowerHint.h"
#include "minigames/MiniGameManager.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "platform/engine/World.h"
#include "platform/render/AdvertPanel.h"
#include "platform/render/PrivacyPopupPanel.h"

// Every stage of `screenshot --all`, drawn off-screen and read by the pixels of its regions: the
// texts the stage shows have ink in their rectangles, and the overlays that must hide the game
// are opaque where they lie.
namespace app {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr glm::ivec2 kScreen{kWidth, kHeight};

using Rgb = std::array<float, 3>;

// The sum of the three channel differences, from 0 for equal colours to 3 between black and white.
// A limit of 0.3 is thus reached by 0.1 on each channel or by 0.3 on one.
float Distance(const Rgb& a, const Rgb& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Measures rectangles of a drawn frame. It keeps only a reference, so the Screenshot must outlive
// it, and it takes the frame as kWidth by kHeight whatever size the Screenshot reports.
class Frame {
 public:
  explicit Frame(const Screenshot& shot) : shot_(shot) {}

  Rgb At(int x, int y) const {
    // Four bytes a pixel, rows kWidth long: pixel (10, 2) starts at (2 * 360 + 10) * 4 = 2920.
    // Nothing checks the bounds here; Region clips before it calls this.
    const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return {shot_.rgba[at] / 255.0f, shot_.rgba[at + 1] / 255.0f, shot_.rgba[at + 2] / 255.0f};
  }
  // The pixels of the rectangle (clipped to the frame).
  std::vector<Rgb> Region(const rv::UiRect& box) const {
    std::vector<Rgb> pixels;
    // The casts drop the fraction and the far edges are exclusive: a box from 10.7 to 20.2 covers
    // columns 10 to 19. A box wholly outside the frame leaves no columns or rows and gives an
    // empty list.
    const int x0 = std::max(0, static_cast<int>(box.min.x));
    const int y0 = std::max(0, static_cast<int>(box.min.y));
    const int x1 = std::min(kWidth, static_cast<int>(box.max().x));
    const int y1 = std::min(kHeight, static_cast<int>(box.max().y));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) pixels.push_back(At(x, y));
    return pixels;
  }
  // Share of the rectangle's pixels that stand out from its commonest colour (text strokes on
  // their background); 0 for an empty rectangle.
  float Ink(const rv::UiRect& box) const {
    const std::vector<Rgb> pixels = Region(box);
    if (pixels.empty()) return 0.0f;
    const Rgb background = Commonest(pixels);
    const auto inked = std::count_if(pixels.begin(), pixels.end(), [&](const Rgb& pixel) {
      // Well above the 0.06 that ShareOf allows, so slight shading of the background does not
      // count as ink. Black on white is 3 away.
      return Distance(pixel, background) > 0.3f;
    });
    return static_cast<float>(inked) / static_cast<float>(pixels.size());
  }
  // Share of the rectangle's pixels within 0.06 of the colour.
  float ShareOf(const rv::UiRect& box, const rv::Color& color) const {
    const std::vector<Rgb> pixels = Region(box);
    if (pixels.empty()) return 0.0f;
    const Rgb wanted{color.r, color.g, color.b};
    const auto near = std::count_if(pixels.begin(), pixels.end(), [&](const Rgb& pixel) {
      // The limit is for the three channels together: a pixel may be off by 5 of 255 on each
      // (0.059) and still match. The alpha of the wanted colour plays no part.
      return Distance(pixel, wanted) < 0.06f;
    });
    return static_cast<float>(near) / static_cast<float>(pixels.size());
  }

 private:
  // Answers a real pixel of the fullest bucket, not the bucket's middle, so a flat background is
  // at distance 0 from the result. The list must not be empty.
  static Rgb Commonest(const std::vector<Rgb>& pixels) {
    // Pixels quantised to 16 levels per channel; the fullest bucket wins.
    std::vector<int> counts(16 * 16 * 16, 0);
    const auto bucket = [](const Rgb& p) {
      // Scaling by 15.99 rather than 16 keeps a full channel in level 15. White lands in bucket
      // (15 * 16 + 15) * 16 + 15 = 4095, the last one.
      const auto level = [](float c) { return std::clamp(static_cast<int>(c * 15.99f), 0, 15); };
      return (level(p[0]) * 16 + level(p[1])) * 16 + level(p[2]);
    };
    for (const Rgb& p : pixels) ++counts[static_cast<std::size_t>(bucket(p))];
    // On a tie max_element takes the first bucket, which is the one with the lower red level, then
    // green, then blue.
    const int best =
        static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    for (const Rgb& p : pixels)
      if (bucket(p) == best) return p;
    // The fullest bucket holds at least one of the pixels, so for a non-empty list the loop above
    // has already returned.
    return pixels.front();
  }

  const Screenshot& shot_;
};

// A text of the interface the stage should show: shown, not see-through, lying inside the frame.
struct SeenText {
  std::string text;
  rv::UiRect rect;
};

// Appends to the list without clearing it, so the caller can gather several root objects into one.
void CollectTexts(const rv::GameObject& root, std::vector<SeenText>& texts) {
  for (const rv::UiText* text : root.GetComponentsInChildren<rv::UiText>()) {
    if (!text->isActiveAndEnabled() || text->text.empty()) continue;
    // The two alphas multiply: 0.7 and 0.7 give 0.49, and the text is left out, as faint strokes
    // could miss the ink limit.
    if (text->color.a * text->tint().a < 0.5f) continue;
    if (text->gameObject().GetComponentInParent<rv::Canvas>() == nullptr) continue;
    const auto* rect = text->gameObject().GetComponent<rv::RectTransform>();
    if (rect == nullptr) continue;
    const rv::UiRect box = rect->ScreenRect();
    // A text that is partly outside is dropped, not clipped, because its visible part may hold no
    // strokes. Boxes under 8 pixels either way are too small to measure.
    const bool inside = box.min.x >= 0 && box.min.y >= 0 && box.max().x <= kWidth &&
                        box.max().y <= kHeight && box.size.x >= 8 && box.size.y >= 8;
    if (inside) texts.push_back({text->text, box});
  }
}

// What a stage is about, seen in the world once it is drawn.
bool StageHolds(ShotStage stage) {
  const auto visible = [](const game::UIBaseScreen* screen) {
    return screen != nullptr && screen->isVisible();
  };
  switch (stage) {
    case ShotStage::Menu:
      return visible(game::UIMainScreen::instance.get());
    case ShotStage::Race:
    case ShotStage::Waiting:
    case ShotStage::Onboarding:
    case ShotStage::Banner:
      return visible(game::UIHudScreen::instance.get());
    case ShotStage::Fail:
      return visible(game::UIFailScreen::instance.get());
    case ShotStage::Win:
      // The state alone would also fit the completion screen, so Win asks in addition that this
      // screen is not up yet.
      return game::GameEvents::gameState.get() == game::GameState::COMPLETE &&
             !visible(game::UICompleteScreen::instance.get());
    case ShotStage::Complete:
      return visible(game::UICompleteScreen::instance.get());
    case ShotStage::NewUnlock:
      return visible(game::UINewUnlockScreen::instance.get());
    case ShotStage::Minigame:
      return static_cast<bool>(minigames::MiniGameManager::currentGame);
    // A stage without a case of its own passes here, so a new stage with a screen needs one above.
    default:
      return true;  // the overlays are checked by their pixels
  }
}

// The object whose texts the stage shows on top (the screen above the others); null: every text.
const rv::GameObject* StageScreen(ShotStage stage) {
  // A screen that does not exist also comes back as null, and the caller then reads the texts of
  // all scenes. StageHolds is what reports the missing screen.
  const auto object = [](const game::UIBaseScreen* screen) -> const rv::GameObject* {
    return screen != nullptr ? &screen->gameObject() : nullptr;
  };
  switch (stage) {
    case ShotStage::Menu:
      return object(game::UIMainScreen::instance.get());
    case ShotStage::Race:
    case ShotStage::Waiting:
    case ShotStage::Onboarding:
    case ShotStage::Banner:
      return object(game::UIHudScreen::instance.get());
    case ShotStage::Fail:
      return object(game::UIFailScreen::instance.get());
    case ShotStage::Complete:
      return object(game::UICompleteScreen::instance.get());
    case ShotStage::NewUnlock:
      return object(game::UINewUnlockScreen::instance.get());
    default:
      return nullptr;
  }
}

class ScreenshotStagesTest : public testing::TestWithParam<ShotStage> {
 protected:
  // Mesa's software rasteriser draws on the test's own thread: its worker threads, still winding
  // down when the process exits, made the leak checker's thread stop crash on a loaded machine.
  static void SetUpTestSuite() { setenv("LP_NUM_THREADS", "0", 0); }
};

// The full-screen adverts and the consent popup cover the interface, so they are judged by their
// own layout and return early. The banner covers only part of it and goes on to the check of the
// texts.
TEST_P(ScreenshotStagesTest, StageShowsItsOwnContent) {
  const ShotStage stage = GetParam();
  ScreenshotRequest request;
  request.contentDir = RV_CONTENT_DIR;
  request.stage = stage;
  request.width = kWidth;
  request.height = kHeight;
  std::vector<SeenText> texts;
  bool holds = false;
  request.inspect = [&](rv::World& world) {
    holds = StageHolds(stage);
    if (const rv::GameObject* screen = StageScreen(stage)) {
      CollectTexts(*screen, texts);
      return;
    }
    for (const auto& scene : world.scenes())
      for (const rv::GameObject* root : scene->rootObjects()) CollectTexts(*root, texts);
  };
  const Screenshot shot = TakeScreenshot(request);
  ASSERT_EQ(shot.error, "");
  // 360 * 640 * 4 = 921600 bytes. This has to stop the test, because Frame reads the buffer
  // without checking its length.
  ASSERT_EQ(shot.rgba.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
  const Frame frame(shot);
  EXPECT_TRUE(holds) << "the stage's screen is up";

  const bool fullScreenAdvert = stage == ShotStage::Interstitial || stage == ShotStage::Rewarded;
  if (fullScreenAdvert) {
    const rv::AdvertPanel::Layout layout = rv::AdvertPanel::LayoutFor(kScreen);
    EXPECT_GT(frame.ShareOf({{0, 0}, {kWidth, kHeight}}, rv::AdvertPanel::kPanelColor), 0.4f)
        << "the advert hides the game";
    EXPECT_GT(frame.ShareOf(layout.tag, rv::AdvertPanel::kTagColor), 0.3f) << "tagged simulated";
    EXPECT_GT(frame.Ink(layout.tag), 0.03f) << "the tag's text";
    EXPECT_GT(frame.Ink(layout.title), 0.03f) << "the advert's title";
    EXPECT_GT(frame.Ink(layout.status), 0.02f) << "the countdown";
    // The reverse of the checks above: panel colour left in the picture's box would mean that the
    // picture was not drawn.
    EXPECT_LT(frame.ShareOf(layout.picture, rv::AdvertPanel::kPanelColor), 0.05f)
        << "the picture fills its box";
    // Comparing the two flags checks both directions: an interstitial must show the button and a
    // rewarded video must not.
    const bool closeShown = frame.ShareOf(layout.close, rv::AdvertPanel::kCloseColor) > 0.5f;
    EXPECT_EQ(closeShown, stage == ShotStage::Interstitial)
        << "a rewarded video shows its close button only once the reward is granted";
    return;
  }
  if (stage == ShotStage::Consent) {
    const rv::PrivacyPopupPanel::Layout layout = rv::PrivacyPopupPanel::LayoutFor(kScreen);
    // The strip between the title's top edge and the panel's top edge, as wide as the panel. None
    // of the popup's texts lie there, so nearly all of it must have the panel's plain colour.
    const rv::UiRect margin{{layout.panel.min.x, layout.title.max().y},
                            {layout.panel.size.x, layout.panel.max().y - layout.title.max().y}};
    EXPECT_GT(frame.ShareOf(margin, {0.98f, 0.98f, 1.0f, 1.0f}), 0.9f) << "the panel is opaque";
    for (const rv::UiRect& box : {layout.title, layout.description, layout.notice, layout.terms,
                                  layout.privacy, layout.accept})
      EXPECT_GT(frame.Ink(box), 0.02f)
          << "a text of the popup at " << box.min.x << "," << box.min.y;
    return;
  }
  if (stage == ShotStage::Banner) {
    const rv::AdvertPanel::Layout layout = rv::AdvertPanel::LayoutFor(kScreen);
    EXPECT_GT(frame.ShareOf(layout.banner, rv::AdvertPanel::kBannerColor), 0.4f);
    EXPECT_GT(frame.Ink(layout.bannerTitle), 0.03f) << "the banner's advert title";
    EXPECT_GT(frame.Ink(layout.bannerTag), 0.03f) << "the banner's tag";
  }
  // These stages must yield at least one text. For the others an empty list is accepted, and the
  // loop below then checks nothing.
  const bool screenWithTexts = stage == ShotStage::Menu || stage == ShotStage::Fail ||
                               stage == ShotStage::Complete || stage == ShotStage::NewUnlock ||
                               stage == ShotStage::Minigame;
  if (screenWithTexts) {
    ASSERT_FALSE(texts.empty()) << "the stage shows texts";
  }
  for (const SeenText& text : texts) {
    // The banner lies at the bottom, so a text that starts below its top edge is skipped, even if
    // it reaches above it.
    if (stage == ShotStage::Banner &&
        text.rect.min.y < rv::AdvertPanel::LayoutFor(kScreen).banner.max().y)
      continue;  // under the banner
    // A low limit, as thin strokes fill little of their box: 100 by 20 pixels need more than 20
    // inked ones.
    EXPECT_GT(frame.Ink(text.rect), 0.01f)
        << "'" << text.text << "' at " << text.rect.min.x << "," << text.rect.min.y << " is drawn";
  }
}

INSTANTIATE_TEST_SUITE_P(AllStages, ScreenshotStagesTest,
                         testing::ValuesIn(AllShotStages().begin(), AllShotStages().end()),
                         [](const testing::TestParamInfo<ShotStage>& param) {
                           std::string name(ShotStageName(param.param));
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter's name, so "a-b" becomes "ab". The names must still differ
                           // without their hyphens.
                           std::erase(name, '-');
                           return name;
                         });

class TeachingFramesTest : public testing::Test {
 protected:
  // The last argument, 0, keeps a value already set in the environment. The hook runs before the
  // suite's first test, so the setting is there before these tests draw.
  static void SetUpTestSuite() { setenv("LP_NUM_THREADS", "0", 0); }
};

// Leaves inspect for the test to fill in. The size has to stay kWidth by kHeight, since Frame
// reads rows of that length.
ScreenshotRequest StageRequest(ShotStage stage) {
  ScreenshotRequest request;
  request.contentDir = RV_CONTENT_DIR;
  request.stage = stage;
  request.width = kWidth;
  request.height = kHeight;
  return request;
}

// The component's object must have a RectTransform; there is no check for null.
rv::UiRect ScreenRectOf(const rv::Component& component) {
  return component.gameObject().GetComponent<rv::RectTransform>()->ScreenRect();
}

// The top band of a frame-shaped image, a tenth of its height.
rv::UiRect TopBand(const rv::UiRect& box) {
  // With y growing upwards the top is at max().y: a box 100 high from y = 50 gives the band from
  // 140 to 150.
  return {{box.min.x, box.max().y - box.size.y * 0.1f}, {box.size.x, box.size.y * 0.1f}};
}

const rv::Color kBubblePaper{1.0f, 1.0f, 1.0f, 1.0f};
const rv::Color kBadgeInk{0x1B / 255.0f, 0x1F / 255.0f, 0x2A / 255.0f, 1.0f};

// The racer waits at an obstacle without its power: the bubble beside it holds the power's symbol
// (white rim, dark badge, the symbol's colour in the middle), and only the buttons of heroes with
// that power show their ring.
TEST_F(TeachingFramesTest, WaitingRacerHasTheBubbleAndTheFittingButtonPulses) {
  ScreenshotRequest request = StageRequest(ShotStage::Waiting);
  std::optional<game::UIPowerHint::Ask> ask;
  rv::UiRect bubble;
  rv::UiRect symbol;
  std::vector<std::pair<bool, rv::UiRect>> rings;  // answers the ask, the ring's rectangle
  request.inspect = [&](rv::World&) {
    const game::UIPowerHint* hint = game::UIPowerHint::instance.get();
    const game::UIHudScreen* hud = game::UIHudScreen::instance.get();
    // Leaving early keeps the ask empty, which the test reports after the drawing.
    if (hint == nullptr || hud == nullptr) return;
    ask = hint->shown();
    bubble = hint->bubble->ScreenRect();
    symbol = ScreenRectOf(*hint->symbol);
    for (const auto& object : hud->actionButtons) {
      const game::UIActionButton* button = game::UIHudScreen::ButtonOf(object);
      if (button == nullptr || !button->pulseRing) continue;
      // Without an ask each button is recorded as not answering.
      rings.emplace_back(ask && game::UIPowerHint::Answers(*button, *ask),
                         ScreenRectOf(*button->pulseRing));
    }
  };
  const Screenshot shot = TakeScreenshot(request);
  ASSERT_EQ(shot.error, "");
  ASSERT_TRUE(ask.has_value()) << "the bubble is up in the drawn frame";
  EXPECT_NE(ask->power, game::SuperPower{});
  const Frame frame(shot);
  EXPECT_GT(frame.ShareOf(bubble, kBubblePaper), 0.1f) << "the bubble's white";
  EXPECT_GT(frame.ShareOf(symbol, kBadgeInk), 0.3f) << "the symbol's dark badge";
  EXPECT_GT(frame.Ink(symbol), 0.05f) << "the symbol itself";
  ASSERT_FALSE(rings.empty());
  int pulsing = 0;
  for (const auto& [answers, ring] : rings) {
    // Only the top band is measured, because the button inside the ring would dilute the share
    // over the whole rectangle.
    const float share = frame.ShareOf(TopBand(ring), {1.0f, 0x2E / 255.0f, 0x88 / 255.0f, 1.0f});
    if (answers) {
      ++pulsing;
      EXPECT_GT(share, 0.3f) << "the fitting hero's ring";
    } else {
      EXPECT_LT(share, 0.05f) << "no ring on a hero without the power";
    }
  }
  // Without this the test would pass when no button answers the ask and no ring is lit.
  EXPECT_GE(pulsing, 1);
}

// The onboarding stop's hint: a white hand over the taught hero's button, its fingertip over the
// button's middle, and a line of text above it.
TEST_F(TeachingFramesTest, OnboardingHintIsAHandOnTheTaughtButtonWithALine) {
  ScreenshotRequest request = StageRequest(ShotStage::Onboarding);
  bool found = false;
  rv::UiRect button;
  rv::UiRect hand;
  rv::UiRect line;
  request.inspect = [&](rv::World&) {
    for (const game::UIActionButton* candidate : game::UIActionButton::buttons) {
      const game::UIHelpHint* help =
          candidate->helpAnimator
              ? candidate->helpAnimator->gameObject().GetComponent<game::UIHelpHint>()
              : nullptr;
      // Most of the work is this filter: if several hints were visible, the last one's rectangles
      // would be kept.
      if (help == nullptr || !help->visible()) continue;
      found = true;
      button = ScreenRectOf(*candidate);
      hand = ScreenRectOf(*help->graphic);
      line = help->label->GetComponent<rv::RectTransform>()->ScreenRect();
    }
  };
  const Screenshot shot = TakeScreenshot(request);
  ASSERT_EQ(shot.error, "");
  ASSERT_TRUE(found) << "a button's hint is up";
  // The hand's centre must be in the middle half of the button: for one from x = 40 to 120,
  // between 60 and 100.
  EXPECT_GT(hand.center().x, button.min.x + button.size.x * 0.25f);
  EXPECT_LT(hand.center().x, button.max().x - button.size.x * 0.25f);
  // The hand's lower edge may lie from 20 pixels below the button's top edge to 25 above it.
  EXPECT_GT(hand.min.y, button.max().y - 20.0f) << "the fingertip on the button's top edge";
  EXPECT_LT(hand.min.y, button.max().y + 25.0f);
  // One pixel of overlap is allowed between the line and the hand.
  EXPECT_GE(line.min.y, hand.max().y - 1.0f) << "the line above the hand";
  const Frame frame(shot);
  EXPECT_GT(frame.ShareOf(hand, kBubblePaper), 0.15f) << "the white glove";
  EXPECT_GT(frame.Ink(line), 0.03f) << "the line's text";
}

// Every stage and every hero has its file in `screenshot --all`, named after it.
TEST(ScreenshotAllTest, NamesAFilePerStage) {
  Options options;
  options.width = 360;
  options.height = 640;
  const std::vector<ShotFile> shots = AllShots(options);
  // Stages come first in AllShotStages order, then the heroes, one file each. The loop below
  // relies on this when it uses the same index for both lists.
  ASSERT_EQ(shots.size(), AllShotStages().size() + game::kHeroTypeCount);
  // Ties the last entry to the last hero, so a hero added after this one changes the expected
  // name.
  EXPECT_EQ(shots.back().file, "hero-WONDERWOMAN.png");
  EXPECT_EQ(shots.back().arguments[1], "--hero");
  for (std::size_t i = 0; i < AllShotStages().size(); ++i) {
    const std::string name(ShotStageName(AllShotStages()[i]));
    EXPECT_EQ(shots[i].file, "stage-" + name + ".png");
    const auto stageAt = std::find(shots[i].arguments.begin(), shots[i].arguments.end(), "--stage");
    // Must stop the test, as the next line reads the argument after the flag.
    ASSERT_NE(stageAt, shots[i].arguments.end());
    EXPECT_EQ(*(stageAt + 1), name);
    EXPECT_NE(std::find(shots[i].arguments.begin(), shots[i].arguments.end(), "360x640"),
              shots[i].arguments.end());
  }
}

}  // namespace
}  // namespace app
