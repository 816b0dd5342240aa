/*
 * Exercises the UI from rectangles to clicks: canvas scaling, anchored layout, raycasts, button
 * presses, layout groups, sliders, images, particles and loading from scene data. Most tests place
 * elements on one canvas and then either ask the EventSystem directly or script the fake input and
 * call Tick, which lets the event system see that input. Expected rectangles are in screen pixels
 * with the origin at the lower left and y pointing up. Destroyed objects matter throughout:
 * Destroy leaves them in the hierarchy until the end of the frame, yet hits and layout must ignore
 * them at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/HorizontalLayoutGroup.h"
#include "platform/engine/Input.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiParticle.h"
#include "platform/engine/UiShadow.h"
#include "platform/engine/UiSlider.h"
#include "platform/engine/UiText.h"
#include "platform/engine/VerticalLayoutGroup.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

const Color kRed{1, 0, 0, 1};

// Compares with a tolerance of a thousandth of a pixel, and adds `what` to a failure so that a
// case inside a loop or a longer test can be told apart.
void ExpectRect(const UiRect& actual, glm::vec2 min, glm::vec2 size, const std::string& what = {}) {
  EXPECT_NEAR(actual.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(actual.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(actual.size.x, size.x, 1e-3f) << what;
  EXPECT_NEAR(actual.size.y, size.y, 1e-3f) << what;
}

// A 1000 x 2000 screen with one canvas of scale 1, scripted input and the event system.
class UiTest : public ::testing::Test {
 protected:
  // The initialisers depend on each other in member order: the world must exist before Input::Of,
  // and the input before its source is replaced. SetSource takes over the fake, so the fixture
  // keeps just a reference through which to script it. The screen size is set before the canvas is
  // created, so no test sees the canvas on another screen.
  UiTest()
      : input(Input::Of(*w)),
        fake(input.SetSource(std::make_unique<FakeInputSource>())),
        events(EventSystem::Of(*w)) {
    fake.SetScreenSize(1000, 2000);
    canvas = &w->CreateGameObject("Canvas").AddComponent<Canvas>();
  }

  Transform& root() { return canvas->transform(); }
  void Tick() { w.Tick(); }

  // An element anchored at its parent's lower-left corner, its centre at `center`.
  RectTransform& Element(const std::string& name, Transform& parent, glm::vec2 center,
                         glm::vec2 size) {
    // With both anchors on the same corner the parent's size drops out, so the size delta is the
    // element's actual size and the anchored position is an offset from that corner.
    auto& element = w->CreateGameObject(name, &parent).AddComponent<RectTransform>();
    element.SetAnchors(glm::vec2(0.0f));
    element.SetAnchoredPosition(center);
    element.SetSizeDelta(size);
    return element;
  }
  UiImage& Image(const std::string& name, Transform& parent, glm::vec2 center, glm::vec2 size) {
    return Element(name, parent, center, size).gameObject().AddComponent<UiImage>();
  }
  // The image shares the button's object and gives it an area to hit, since raycasts return
  // graphics and a button is found from the graphic.
  UiButton& Button(const std::string& name, Transform& parent, glm::vec2 center,
                   glm::vec2 size = {100, 100}) {
    return Image(name, parent, center, size).gameObject().AddComponent<UiButton>();
  }
  // The handler holds a reference, so the counter must outlive the last click that can reach it.
  // Counters local to a test body meet this because no frame runs after the body ends.
  std::function<void()> Count(int& counter) {
    return [&counter] { ++counter; };
  }

  // Keep this declaration order: members are initialised in it, whatever the constructor's list
  // says, and the three references below are all obtained from the world.
  test::TestWorld w;
  Input& input;
  FakeInputSource& fake;
  EventSystem& events;
  Canvas* canvas = nullptr;
};

TEST_F(UiTest, RectFromAnchorsPivotPositionAndSize) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    glm::vec2 min, size;
  };
  // In these cases size = anchor span * parent size + sizeDelta, and min = the anchor point at the
  // pivot + position - pivot * size. For "upper-right" the anchor point is (1000, 2000), moved to
  // (990, 1980), and less the full size that gives (890, 1930). For "top bar" the span is 1000 x
  // 0, so the size is 1000 x 200 and min y is 2000 - 10 - 200 = 1790.
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {450, 975}, {100, 50}},
      {"lower-left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
      {"upper-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {890, 1930}, {100, 50}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-40, -100},
       {20, 50},
       {960, 1900}},
      {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 200}, {0, 1790}, {1000, 200}},
      {"anchors apart, pivot at a corner",
       {.25f, .25f},
       {.75f, .75f},
       {0, 0},
       {5, 5},
       {0, 0},
       {255, 505},
       {500, 1000}},
  };
  for (const Case& c : cases) {
    auto& element = w->CreateGameObject(c.name, &root()).AddComponent<RectTransform>();
    element.SetAnchorMin(c.anchorMin);
    element.SetAnchorMax(c.anchorMax);
    element.SetPivot(c.pivot);
    element.SetAnchoredPosition(c.position);
    element.SetSizeDelta(c.sizeDelta);
    ExpectRect(element.ScreenRect(), c.min, c.size, c.name);
  }
}

TEST_F(UiTest, NestedRectsFollowTheCanvasScaleAndTheTransformScale) {
  canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {500, 1000};
  // The screen is twice the reference on both axes, so the default match value cannot affect the
  // result. Below the canvas, lengths are in units of 2 pixels.
  EXPECT_FLOAT_EQ(canvas->scale(), 2.0f);
  EXPECT_EQ(canvas->size(), glm::vec2(500, 1000));

  auto& panel = w->CreateGameObject("Panel", &root()).AddComponent<RectTransform>();
  panel.SetAnchorMin({0, 0});
  panel.SetAnchorMax({1, 1});
  // In canvas units the panel is 500 - 100 = 400 wide and 900 high with a margin of 50. Times 2
  // that is 800 x 1800 pixels starting at (100, 100).
  panel.SetSizeDelta({-100, -100});
  auto& corner = w->CreateGameObject("Corner", &panel.transform()).AddComponent<RectTransform>();
  // Anchor and pivot both sit at the lower right, so the corner's right edge stays on the panel's
  // right edge at 900 pixels, and its 50 units take 100 pixels to the left of it.
  corner.SetAnchors({1, 0});
  corner.SetPivot({1, 0});
  corner.SetSizeDelta({50, 50});
  ExpectRect(panel.ScreenRect(), {100, 100}, {800, 1800}, "panel");
  ExpectRect(corner.ScreenRect(), {800, 100}, {100, 100}, "corner");

  panel.transform().SetLocalScale({0.5f, 0.5f, 1});  // around the panel's pivot (its centre)
  ExpectRect(panel.ScreenRect(), {300, 550}, {400, 900}, "scaled panel");
  // The child shrinks with its parent and stays attached: the panel's right edge is now at 700,
  // and 50 units at scale 2 * 0.5 are 50 pixels, so the left edge is at 650.
  ExpectRect(corner.ScreenRect(), {650, 550}, {50, 50}, "scaled corner");

  // An object without a rect transform passes its parent's rectangle on.
  GameObject& plain = w->CreateGameObject("Plain", &panel.transform());
  auto& inner = w->CreateGameObject("Inner", &plain.transform()).AddComponent<RectTransform>();
  inner.SetAnchorMin({0, 0});
  inner.SetAnchorMax({1, 1});
  inner.SetSizeDelta({0, 0});
  ExpectRect(inner.ScreenRect(), {300, 550}, {400, 900}, "through a plain object");
}

TEST_F(UiTest, CanvasScaleMatchesWidthHeightOrABlend) {
  canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {500, 500};
  // The width ratio is 1000 / 500 = 2 and the height ratio 2000 / 500 = 4. Halfway the result is
  // their geometric mean, sqrt(2 * 4), about 2.83, and not the average 3, so blending happens on
  // the logarithms.
  const std::pair<float, float> cases[] = {{0.0f, 2.0f}, {1.0f, 4.0f}, {0.5f, std::sqrt(8.0f)}};
  for (const auto& [match, scale] : cases) {
    canvas->matchWidthOrHeight = match;
    EXPECT_NEAR(canvas->scale(), scale, 1e-4f) << "match " << match;
  }
  canvas->referenceResolution = {0, 500};
  EXPECT_EQ(canvas->scale(), 1.0f) << "a reference without a size does not divide by zero";
  canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  // A zero factor would collapse every rectangle on the canvas, so it also falls back to 1.
  canvas->scaleFactor = 0.0f;
  EXPECT_EQ(canvas->scale(), 1.0f);
}

TEST_F(UiTest, SetParentKeepsTheScreenPositionOnRequest) {
  auto& panel = Element("Panel", root(), {300, 400}, {200, 200});
  auto& hint = Element("Hint", panel.transform(), {50, 60}, {40, 40});
  // The panel's lower-left corner is at (200, 300), so the hint's centre is at (250, 360) and its
  // rectangle starts at (230, 340).
  const UiRect before = hint.ScreenRect();
  hint.SetParent(&root(), true);
  EXPECT_EQ(hint.transform().parent(), &root());
  ExpectRect(hint.ScreenRect(), before.min, before.size, "kept");

  const glm::vec2 position = hint.anchoredPosition();
  // Without the request the anchored position keeps its numbers and is measured from the panel's
  // corner again, so the place on the screen may change.
  hint.SetParent(&panel.transform(), false);
  EXPECT_EQ(hint.anchoredPosition(), position);
}

TEST_F(UiTest, RaycastFindsTheTopmostGraphicInDrawingOrder) {
  auto& back = Image("Back", root(), {500, 1000}, {1000, 2000});
  auto& a = Image("A", root(), {300, 300}, {200, 200});
  auto& icon = Image("Icon", a.transform(), {100, 100}, {50, 50});  // a's centre, drawn above a
  auto& b = Image("B", root(), {400, 400}, {100, 100});             // later sibling, above a

  // Hits are listed from the topmost down. The second call reuses the vector and expects just its
  // own hits, so RaycastAll must replace the old contents instead of appending.
  std::vector<UiGraphic*> hits;
  events.RaycastAll({300, 300}, hits);
  EXPECT_EQ(hits, (std::vector<UiGraphic*>{&icon, &a, &back}));
  events.RaycastAll({375, 375}, hits);
  EXPECT_EQ(hits, (std::vector<UiGraphic*>{&b, &a, &back}));
  EXPECT_EQ(events.Raycast({100, 1500}), &back);

  // This puts b before Back as well, so both Back and a are now drawn over it.
  b.transform().SetAsFirstSibling();
  EXPECT_EQ(events.Raycast({375, 375}), &a) << "sibling order is drawing order";
}

TEST_F(UiTest, RaycastSkipsInactiveDisabledAndNonTargetGraphics) {
  auto& under = Image("Under", root(), {500, 500}, {200, 200});
  struct Case {
    const char* name;
    std::function<void(UiImage&)> hide;
  };
  const Case cases[] = {
      {"inactive object", [](UiImage& g) { g.gameObject().SetActive(false); }},
      {"inactive parent",
       [](UiImage& g) { g.transform().parent()->gameObject().SetActive(false); }},
      {"disabled graphic", [](UiImage& g) { g.SetEnabled(false); }},
      {"not a raycast target", [](UiImage& g) { g.raycastTarget = false; }},
      {"destroyed this frame", [this](UiImage& g) { w->Destroy(g.gameObject()); }},
  };
  // A new holder per case is needed because one case deactivates the parent, which would hide the
  // graphics of the cases after it.
  for (const Case& c : cases) {
    GameObject& holder = w->CreateGameObject("Holder", &root());
    auto& over = Image("Over", holder.transform(), {500, 500}, {100, 100});
    // Shows that the graphic is hit before it is hidden; otherwise the check after the change
    // could pass for a graphic that never covered the point.
    ASSERT_EQ(events.Raycast({500, 500}), &over) << c.name;
    c.hide(over);
    EXPECT_EQ(events.Raycast({500, 500}), &under) << c.name;
    // Removes the whole case at once, without a frame, so the next one starts with Under alone.
    w->DestroyImmediate(holder);
  }
}

TEST_F(UiTest, HigherSortingOrderLiesAboveEarlierCanvases) {
  auto& base = Image("Base", root(), {500, 500}, {100, 100});
  auto& lowCanvas = w->CreateGameObject("Low").AddComponent<Canvas>();
  // This canvas is created after the base one, so without the sorting order its image would lie on
  // top.
  lowCanvas.sortingOrder = -1;
  Image("LowImage", lowCanvas.transform(), {500, 500}, {100, 100});
  EXPECT_EQ(events.Raycast({500, 500}), &base);

  auto& highCanvas = w->CreateGameObject("High").AddComponent<Canvas>();
  highCanvas.sortingOrder = 1;
  auto& high = Image("HighImage", highCanvas.transform(), {500, 500}, {100, 100});
  EXPECT_EQ(events.Raycast({500, 500}), &high);

  highCanvas.SetEnabled(false);
  EXPECT_EQ(events.Raycast({500, 500}), &base) << "a disabled canvas is not hit";
  highCanvas.SetEnabled(true);
  highCanvas.sortingOrder = 0;
  EXPECT_EQ(events.Raycast({500, 500}), &high) << "equal orders: the later enabled lies above";
}

TEST_F(UiTest, PointerOverUiWithMouseAndFingers) {
  Image("Panel", root(), {500, 500}, {100, 100});
  Tick();
  EXPECT_FALSE(events.IsPointerOverUI()) << "no mouse has been seen";

  fake.MoveTo({500, 500});
  Tick();
  EXPECT_TRUE(events.IsPointerOverUI()) << "hovering counts";
  // The mouse is left outside the panel on purpose, so that the last check shows that finger 2 on
  // the panel does not count as the mouse.
  fake.MoveTo({900, 900});
  Tick();
  EXPECT_FALSE(events.IsPointerOverUI());

  // Finger ids are arbitrary numbers with gaps, so they must be looked up as ids and not used as
  // positions in a list.
  fake.TouchBegin(2, {520, 480});
  fake.TouchBegin(5, {10, 10});
  Tick();
  EXPECT_TRUE(events.IsPointerOverUI(2));
  EXPECT_FALSE(events.IsPointerOverUI(5));
  EXPECT_FALSE(events.IsPointerOverUI(9)) << "a finger that is not down";
  EXPECT_FALSE(events.IsPointerOverUI()) << "the mouse stays where it was";
}

TEST_F(UiTest, APressAndReleaseOnTheSameButtonClicksOnceOnRelease) {
  int clicks = 0;
  auto& button = Button("Start", root(), {500, 500});
  button.AddListener(Count(clicks));

  fake.PressAt({510, 490});
  Tick();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(button.pressed());
  // Still inside the button, which spans 450 to 550 on both axes: moving within it does not lose
  // the press.
  fake.MoveTo({530, 530});
  Tick();
  fake.Release();
  Tick();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.pressed());
  // A frame without new input must not deliver the same release again.
  Tick();
  EXPECT_EQ(clicks, 1);

  fake.Tap({500, 500});  // down and up within one frame still click, once
  Tick();
  // The extra frame would reveal a second click from a tap whose press and release were handled in
  // different frames.
  Tick();
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, APressThatEndsElsewhereClicksNothing) {
  int clicksA = 0;
  int clicksB = 0;
  // Created first and therefore drawn below both buttons. It gives the press and the release a
  // graphic without a button to land on.
  Image("Back", root(), {500, 1000}, {1000, 2000});
  Button("A", root(), {200, 200}).AddListener(Count(clicksA));
  Button("B", root(), {600, 200}).AddListener(Count(clicksB));

  struct Case {
    const char* name;
    glm::vec2 from, to;
  };
  // A click needs the press and the release on the same button, so a wrong target at either end is
  // tried. The counters are never reset, which means a stray click also fails the later cases.
  const Case cases[] = {
      {"A to B", {200, 200}, {600, 200}},
      {"A to the background", {200, 200}, {200, 900}},
      {"background to A", {200, 900}, {200, 200}},
  };
  for (const Case& c : cases) {
    fake.PressAt(c.from);
    Tick();
    fake.MoveTo(c.to);
    fake.Release();
    Tick();
    EXPECT_EQ(clicksA + clicksB, 0) << c.name;
  }
  fake.TouchBegin(0, {200, 200});
  Tick();
  fake.TouchMove(0, {600, 200});
  fake.TouchEnd(0);
  Tick();
  EXPECT_EQ(clicksA + clicksB, 0) << "with a finger";
}

TEST_F(UiTest, FingersPressButtonsEachOnTheirOwn) {
  int clicksA = 0;
  int clicksB = 0;
  Button("A", root(), {200, 200}).AddListener(Count(clicksA));
  Button("B", root(), {600, 200}).AddListener(Count(clicksB));
  fake.TouchBegin(0, {200, 200});
  fake.TouchBegin(1, {600, 200});
  // Both fingers are down in the same frame. Lifting finger 1 must click B while A stays held, so
  // the pressed button has to be remembered per finger.
  Tick();
  fake.TouchEnd(1);
  Tick();
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(clicksA, 0);
  fake.TouchCancel(0);
  Tick();
  EXPECT_EQ(clicksA, 0) << "a cancelled touch clicks nothing";
}

TEST_F(UiTest, OnlyActiveEnabledInteractableButtonsClick) {
  struct Case {
    const char* name;
    std::function<void(UiButton&)> change;
    int clicks;
  };
  const Case cases[] = {
      {"plain", [](UiButton&) {}, 1},
      {"not interactable", [](UiButton& b) { b.SetInteractable(false); }, 0},
      {"button disabled", [](UiButton& b) { b.SetEnabled(false); }, 0},
      {"object inactive", [](UiButton& b) { b.gameObject().SetActive(false); }, 0},
  };
  for (const Case& c : cases) {
    int clicks = 0;
    auto& button = Button(c.name, root(), {500, 500});
    button.AddListener(Count(clicks));
    c.change(button);
    // The returned button and the counter must agree: ClickAt names the button exactly when its
    // handlers ran.
    EXPECT_EQ(events.ClickAt({500, 500}) == &button, c.clicks == 1) << c.name;
    EXPECT_EQ(clicks, c.clicks) << c.name;
    // The next case puts its button at the same spot, and this one's handler refers to a counter
    // that dies with the iteration.
    w->DestroyImmediate(button.gameObject());
  }
}

TEST_F(UiTest, InteractabilityCountsAtTheRelease) {
  int clicks = 0;
  auto& button = Button("Start", root(), {500, 500});
  button.AddListener([&] {
    ++clicks;
    button.SetInteractable(false);  // a start button that disables itself
  });
  // The press lands while clicks are off and the release comes after they are on again. One click
  // is expected, so the press must be remembered even for a button that is not interactable at
  // that time.
  button.SetInteractable(false);
  fake.PressAt({500, 500});
  Tick();
  button.SetInteractable(true);
  fake.Release();
  Tick();
  EXPECT_EQ(clicks, 1);
  fake.Tap({500, 500});
  Tick();
  Tick();
  EXPECT_EQ(clicks, 1) << "a second quick press finds the button disabled";
}

TEST_F(UiTest, TheNearestEnabledButtonAboveTheTopGraphicTakesThePress) {
  int outerClicks = 0;
  int innerClicks = 0;
  // Outer covers 350 to 650 on both axes. Inner's centre is 150 from that corner, at (500, 500),
  // so it covers 450 to 550 and the label fills it completely.
  auto& outer = Button("Outer", root(), {500, 500}, {300, 300});
  outer.AddListener(Count(outerClicks));
  auto& inner = Button("Inner", outer.transform(), {150, 150}, {100, 100});
  inner.AddListener(Count(innerClicks));
  auto& label = w->CreateGameObject("Label", &inner.transform()).AddComponent<RectTransform>();
  label.SetAnchorMin({0, 0});
  label.SetAnchorMax({1, 1});
  label.SetSizeDelta({0, 0});
  label.gameObject().AddComponent<UiText>().text = "Go";

  EXPECT_EQ(events.ClickAt({500, 500}), &inner) << "a label passes the press to its button";
  // Not interactable and disabled differ here. The first still stops the search upwards, so
  // nothing is clicked; the second is passed over, and the search goes on to Outer.
  inner.SetInteractable(false);
  EXPECT_EQ(events.ClickAt({500, 500}), nullptr)
      << "a non-interactable button still takes the press";
  inner.SetEnabled(false);
  EXPECT_EQ(events.ClickAt({500, 500}), &outer) << "a disabled button does not";
  // This point lies outside Inner, so Outer's own image is the top graphic.
  EXPECT_EQ(events.ClickAt({400, 400}), &outer);

  // A later sibling of Outer, so it lies above it without being its child. The search goes up from
  // Cover to the canvas and never meets Outer.
  Image("Cover", root(), {500, 500}, {50, 50});
  EXPECT_EQ(events.ClickAt({500, 500}), nullptr) << "a graphic without a button swallows the press";
  EXPECT_EQ(innerClicks, 1);
  EXPECT_EQ(outerClicks, 2);
}

TEST_F(UiTest, ClickHandlersCanBeRemovedAllAtOnceAndReplaced) {
  auto& button = Button("Buy", root(), {500, 500});
  std::vector<std::string> calls;
  button.AddListener([&] { calls.push_back("first"); });
  Subscription outside = button.onClick.Subscribe([&] { calls.push_back("outside"); });
  EXPECT_TRUE(events.Click(button));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "outside"}));

  calls.clear();
  button.ReplaceListeners([&] { calls.push_back("buy"); });
  EXPECT_TRUE(events.Click(button));
  EXPECT_EQ(calls, (std::vector<std::string>{"buy"}))
      << "also the handler subscribed outside is gone";

  calls.clear();
  // The running handler replaces the very list it is called from, so the handler being executed
  // has to survive its own removal. The first click records "swap" and skips "dropped", which was
  // registered but removed before its turn; the second click records "after".
  button.ReplaceListeners([&] {
    calls.push_back("swap");
    button.ReplaceListeners([&] { calls.push_back("after"); });
  });
  button.AddListener([&] { calls.push_back("dropped"); });
  events.Click(button);
  events.Click(button);
  EXPECT_EQ(calls, (std::vector<std::string>{"swap", "after"}))
      << "handlers removed during a click are not called; new ones from the next click on";

  calls.clear();
  button.RemoveAllListeners();
  EXPECT_TRUE(events.Click(button)) << "a click with no handler is still a click";
  EXPECT_TRUE(calls.empty());
}

TEST_F(UiTest, ButtonTintsItsTargetWithoutTouchingItsColour) {
  auto& button = Button("Hero", root(), {500, 500});
  auto& image = *button.gameObject().GetComponent<UiImage>();
  image.color = kRed;
  EXPECT_EQ(button.targetGraphic.get(), &image) << "the graphic on the same object by default";
  // The tint is already in place before the first frame.
  EXPECT_EQ(image.tint(), button.normalColor);

  fake.PressAt({500, 500});
  Tick();
  EXPECT_EQ(image.tint(), button.pressedColor);
  EXPECT_EQ(image.color, kRed);
  // The drawn colour is the colour times the tint: red is 1 * the pressed red, and green stays 0
  // whatever the tint holds.
  EXPECT_FLOAT_EQ(image.drawColor().r, button.pressedColor.r);
  EXPECT_EQ(image.drawColor().g, 0.0f);
  fake.Release();
  Tick();
  EXPECT_EQ(image.tint(), button.normalColor);

  button.SetInteractable(false);
  EXPECT_EQ(image.tint(), button.disabledColor);
  EXPECT_EQ(image.color, kRed);
}

TEST_F(UiTest, AThrowingClickHandlerIsLoggedAndTheFrameGoesOn) {
  auto& button = Button("Broken", root(), {500, 500});
  button.AddListener([] { throw std::runtime_error("no wallet"); });
  fake.Tap({500, 500});
  // The exception must not escape from Tick, and the press must still be finished, or the button
  // would stay pressed.
  Tick();
  Tick();
  EXPECT_EQ(w.console.Count(LogChannel::Error, "no wallet"), 1);
  EXPECT_FALSE(button.pressed());
}

TEST_F(UiTest, AClickHandlerMayDestroyItsButtonAtOnce) {
  auto& button = Button("Once", root(), {500, 500});
  // The button and its object are gone when the handler returns, so the event system may not touch
  // them afterwards. That is why ClickAt gives null here although the handler did run.
  button.AddListener([&] { w->DestroyImmediate(button.gameObject()); });
  EXPECT_EQ(events.ClickAt({500, 500}), nullptr);
  EXPECT_EQ(events.Raycast({500, 500}), nullptr);
}

TEST_F(UiTest, HorizontalGroupPlacesActiveChildrenWithPaddingSpacingAndAlignment) {
  auto& group = Element("Row", root(), {250, 150}, {500, 300});
  auto& layout = group.gameObject().AddComponent<HorizontalLayoutGroup>();
  // The sides are in the order left, right, top, bottom. That leaves x from 10 to 470 and y from 0
  // to 280 for the children.
  layout.SetPadding({10, 30, 20, 0});
  layout.SetSpacing(5);
  layout.SetChildAlignment(TextAnchor::MiddleCenter);
  auto& first = Element("First", group.transform(), {0, 0}, {100, 50});
  // A different pivot from Last's, to show that placement goes by the rectangle's edges and not by
  // the pivot.
  first.SetPivot({0, 0});
  // An inactive child takes neither a slot nor a spacing; counting it would shift both others.
  Element("Hidden", group.transform(), {0, 0}, {70, 70}).gameObject().SetActive(false);
  auto& last = Element("Last", group.transform(), {0, 0}, {50, 80});

  layout.ApplyLayout();
  // The content is 100 + 5 + 50 = 155 wide in a space of 460, so half of the remaining 305 goes in
  // front: 10 + 152.5 = 162.5. Last follows at 162.5 + 100 + 5 = 267.5. Vertically both are
  // centred on 140, giving 140 - 25 = 115 and 140 - 40 = 100.
  ExpectRect(first.ScreenRect(), {162.5f, 115}, {100, 50}, "first");
  ExpectRect(last.ScreenRect(), {267.5f, 100}, {50, 80}, "last");

  first.transform().SetLocalScale(glm::vec3(1.1f));
  layout.ApplyLayout();
  ExpectRect(last.ScreenRect(), {267.5f, 100}, {50, 80}, "a scaled child keeps its slot");
}

TEST_F(UiTest, LayoutPassVisitsOnlyWhatChangedAndFollowsEveryKindOfChange) {
  auto& row = Element("Row", root(), {250, 150}, {500, 300});
  auto& layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  std::vector<RectTransform*> cells;
  for (const char* name : {"A", "B", "C"})
    cells.push_back(&Element(name, row.transform(), {0, 0}, {100, 50}));
  // A second branch with no layout group and no changes of its own, so any visit to it shows up in
  // the visit count.
  auto& panel = Element("Panel", root(), {750, 150}, {500, 300});
  auto& stray = Element("Stray", panel.transform(), {0, 0}, {100, 50});
  Element("Other", panel.transform(), {0, 0}, {100, 50});
  const auto left = [](const RectTransform* cell) { return cell->ScreenRect().min.x; };

  Tick();
  // The first frame does the initial layout, and the second has nothing left to do.
  Tick();
  EXPECT_EQ(events.lastLayoutVisits(), 0) << "a frame without changes visits nothing";
  EXPECT_EQ(left(cells[2]), 200.0f);

  // B grows by 50, which pushes C from 200 to 250. The 5 visits are the canvas, the row and its
  // three cells.
  cells[1]->SetSizeDelta({150, 50});
  events.UpdateLayout();
  EXPECT_EQ(events.lastLayoutVisits(), 5) << "the canvas, the row and its cells, not the panel";
  EXPECT_EQ(left(cells[2]), 250.0f);
  events.UpdateLayout();
  EXPECT_EQ(events.lastLayoutVisits(), 0);

  cells[0]->gameObject().SetActive(false);
  events.UpdateLayout();
  EXPECT_EQ(left(cells[1]), 0.0f) << "deactivation";
  // B is 150 wide and now first, so C starts at 150 + 10 = 160.
  layout.SetSpacing(10);
  events.UpdateLayout();
  EXPECT_EQ(left(cells[2]), 160.0f) << "a group setting";
  // The newcomer goes to the end of the row: C ends at 260, and the spacing brings Stray to 270.
  stray.transform().SetParent(&row.transform(), false);
  events.UpdateLayout();
  EXPECT_EQ(left(&stray), 270.0f) << "re-parenting";
  stray.transform().SetAsFirstSibling();
  events.UpdateLayout();
  EXPECT_EQ(left(&stray), 0.0f) << "sibling order";
  // The order is now Stray, A (inactive), B, C. With B leaving, C moves up to 100 + 10 = 110
  // although B's object exists until the end of the frame.
  w->Destroy(cells[1]->gameObject());
  events.UpdateLayout();
  EXPECT_EQ(left(cells[2]), 110.0f) << "an object being destroyed leaves its slot at once";
  // A kept its place between Stray and C while it was inactive, so it returns at 110 and pushes C
  // to 220.
  cells[0]->gameObject().SetActive(true);
  Tick();
  EXPECT_EQ(left(cells[0]), 110.0f) << "activation";
  EXPECT_EQ(left(cells[2]), 220.0f);
  Tick();
  EXPECT_EQ(events.lastLayoutVisits(), 0);
}

TEST_F(UiTest, VerticalGroupStacksFromTheTopAndCanControlSizes) {
  auto& group = Element("Column", root(), {250, 150}, {500, 300});
  auto& column = group.gameObject().AddComponent<VerticalLayoutGroup>();
  column.SetSpacing(10);
  column.SetChildAlignment(TextAnchor::UpperRight);
  auto& top = Element("Top", group.transform(), {0, 0}, {100, 50});
  auto& next = Element("Next", group.transform(), {0, 0}, {200, 60});
  column.ApplyLayout();
  // Stacking goes down from the upper edge at 300: Top starts at 300 - 50 = 250, and Next at 250 -
  // 10 - 60 = 180. Right alignment puts x at 500 minus the child's width.
  ExpectRect(top.ScreenRect(), {400, 250}, {100, 50}, "top");
  ExpectRect(next.ScreenRect(), {300, 180}, {200, 60}, "next");

  // The group now sets the sizes and the children's own 50 and 60 no longer count: the height is
  // shared equally as (300 - 10) / 2 = 145, and each child gets the full width.
  column.SetChildControlWidth(true);
  column.SetChildControlHeight(true);
  column.SetPadding({0, 0, 0, 0});
  column.ApplyLayout();
  ExpectRect(top.ScreenRect(), {0, 155}, {500, 145}, "controlled top");
  ExpectRect(next.ScreenRect(), {0, 0}, {500, 145}, "controlled next");
}

TEST_F(UiTest, SliderKeepsItsValueInRangeAndReportsChanges) {
  GameObject& object = w->CreateGameObject("Slider", &root());
  object.AddComponent<RectTransform>();
  auto& fill = Element("Fill", object.transform(), {0, 0}, {0, 0});
  auto& slider = object.AddComponent<UiSlider>();
  slider.fillRect = &fill;
  std::vector<float> reported;
  Subscription changes = slider.onValueChanged.Subscribe([&](float v) { reported.push_back(v); });

  slider.SetMaxValue(10);
  struct Step {
    float set;
    float value;
  };
  const Step steps[] = {
      {5, 5}, {5, 5}, {12, 10}, {-3, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Step& step : steps) {
    slider.SetValue(step.set);
    EXPECT_EQ(slider.value(), step.value) << step.set;
  }
  EXPECT_EQ(reported, (std::vector<float>{5, 10, 0})) << "only changes are reported";

  reported.clear();
  slider.SetValue(8);
  slider.SetMaxValue(4);
  EXPECT_EQ(slider.value(), 4);
  EXPECT_EQ(reported, (std::vector<float>{8, 4})) << "a narrower range moves the value";
  // Listeners stay silent, but the fill still follows: 2 in the range 0 to 4 is one half, and the
  // fill's right anchor moves to it.
  slider.SetValueWithoutNotify(2);
  EXPECT_EQ(reported.size(), 2u);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
  EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.5f);

  slider.SetWholeNumbers(true);
  slider.SetValue(2.6f);
  EXPECT_EQ(slider.value(), 3);
  // The value was 3, below the lower end of this range, so it is raised to 4.
  slider.SetMinValue(10);  // min above max: the range is still 4 to 10
  slider.SetMaxValue(4);
  EXPECT_EQ(slider.value(), 4);
  slider.SetValue(20);
  EXPECT_EQ(slider.value(), 10);
}

TEST_F(UiTest, ImageFillAmountStaysBetweenZeroAndOne) {
  auto& image = Image("Bar", root(), {0, 0}, {10, 10});
  const std::pair<float, float> cases[] = {
      {0.25f, 0.25f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& [set, expected] : cases) {
    image.SetFillAmount(set);
    EXPECT_EQ(image.fillAmount(), expected) << set;
  }
}

TEST_F(UiTest, UiParticlePlaysAndStopsTheEffectsBelowIt) {
  auto& effect =
      Element("Sparkles", root(), {500, 500}, {10, 10}).gameObject().AddComponent<UiParticle>();
  auto& particles =
      w->CreateGameObject("Burst", &effect.transform()).AddComponent<ParticleSystem>();
  particles.playOnAwake = false;
  particles.burstCount = 5;
  particles.emissionRate = 100;
  // Settings changed after creation do not undo what has already been emitted, so the old
  // particles are cleared to start the counts from zero.
  effect.Stop(true);  // it played on creation, before playOnAwake was cleared
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_EQ(effect.particleCount(), 0u);

  effect.Play();
  EXPECT_TRUE(effect.isPlaying());
  // The burst comes out within Play itself, before any frame. The rate of 100 adds to it once time
  // passes in Tick.
  EXPECT_EQ(effect.particleCount(), 5u);
  Tick();
  EXPECT_GT(effect.particleCount(), 5u);
  effect.Stop();
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_GT(effect.particleCount(), 0u) << "live particles run out";
  effect.Stop(true);
  EXPECT_EQ(effect.particleCount(), 0u);
}

// Scene data, and the HUD's rebuild: clear the row and create one button per hero from a template.
class UiSceneDataTest : public UiTest {
 protected:
  // The library is built with the registry before the engine types are in it, so they must be
  // registered before the first Parse looks one up.
  UiSceneDataTest() : library(std::filesystem::temp_directory_path(), registry) {
    RegisterEngineTypes(registry);
  }

  // A failed parse is recorded, but the function goes on and returns whatever value there is.
  // Callers must therefore assert the template before they dereference it.
  TemplateRef Parse(const std::string& text) {
    auto result = library.Parse(text, "ui.json");
    EXPECT_TRUE(result.ok()) << result.error;
    return result.value;
  }

  // The registry must stay declared before the library, which receives it on construction; this
  // order also destroys the library first.
  TypeRegistry registry;
  ContentLibrary library;
};

TEST_F(UiSceneDataTest, EveryUiTypeLoadsItsFields) {
  // Some values are out of range on purpose: a fill amount of 2 and a slider value of 9 with a
  // maximum of 5. Loading must limit them as the setters do.
  TemplateRef tpl = Parse(R"({"object": {"name": "Screen", "components": [
      {"type": "Canvas", "fields": {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [500, 1000],
                                    "matchWidthOrHeight": 0.5, "sortingOrder": 3}}],
    "children": [
      {"name": "Buy", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [10, 20], "sizeDelta": [100, 40]}},
        {"type": "Image", "fields": {"color": [1, 0, 0, 1], "sprite": "star", "type": "Filled",
                                     "fillMethod": "Radial360", "fillAmount": 2.0, "raycastTarget": true}},
        {"type": "Shadow", "fields": {"effectColor": [0, 0, 0, 1], "effectDistance": [2, -3]}},
        {"type": "Button", "fields": {"interactable": false, "targetGraphic": ".",
                                      "disabledColor": [0.5, 0.5, 0.5, 1]}},
        {"type": "UIParticle", "fields": {"scale": 2}}],
       "children": [{"name": "Label", "components": [
        {"type": "RectTransform"},
        {"type": "Text", "fields": {"text": "MAX", "fontSize": 20, "alignment": "MiddleCenter",
                                    "raycastTarget": false}}]}]},
      {"name": "Volume", "components": [
        {"type": "RectTransform"},
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 5, "value": 9, "wholeNumbers": true}}]},
      {"name": "Row", "components": [
        {"type": "RectTransform"},
        {"type": "HorizontalLayoutGroup", "fields": {"padding": {"left": 4, "top": 2}, "spacing": 3,
                                                      "childAlignment": "LowerRight", "childControlHeight": true}}]},
      {"name": "Column", "components": [{"type": "RectTransform"}, {"type": "VerticalLayoutGroup"}]}
    ]}})");
  ASSERT_TRUE(tpl);
  GameObject& screen = Instantiate(*w, *tpl);
  const auto& canvasOnScreen = *screen.GetComponent<Canvas>();
  EXPECT_EQ(canvasOnScreen.scaleMode, CanvasScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(canvasOnScreen.sortingOrder, 3);
  EXPECT_FLOAT_EQ(canvasOnScreen.matchWidthOrHeight, 0.5f);

  GameObject& buy = screen.transform().Find("Buy")->gameObject();
  EXPECT_EQ(buy.GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(10, 20));
  const auto& image = *buy.GetComponent<UiImage>();
  EXPECT_EQ(image.sprite, "star");
  EXPECT_EQ(image.type, UiImageType::Filled);
  EXPECT_EQ(image.fillMethod, UiFillMethod::Radial360);
  EXPECT_EQ(image.fillAmount(), 1.0f) << "clamped on load";
  EXPECT_EQ(buy.GetComponent<UiShadow>()->effectDistance, glm::vec2(2, -3));
  const auto& button = *buy.GetComponent<UiButton>();
  EXPECT_FALSE(button.interactable());
  // No frame has run since Instantiate, so the button must have applied its tint while it was
  // being created from the data.
  EXPECT_EQ(image.tint(), (Color{0.5f, 0.5f, 0.5f, 1})) << "the disabled tint from the start";
  EXPECT_EQ(buy.GetComponent<UiParticle>()->scale, 2.0f);
  const auto& label = *screen.transform().Find("Buy/Label")->gameObject().GetComponent<UiText>();
  EXPECT_EQ(label.text, "MAX");
  EXPECT_EQ(label.fontSize, 20);
  EXPECT_EQ(label.alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(label.raycastTarget);

  const auto& slider = *screen.transform().Find("Volume")->gameObject().GetComponent<UiSlider>();
  EXPECT_EQ(slider.value(), 5.0f) << "clamped on load";
  EXPECT_TRUE(slider.wholeNumbers());
  const auto& row =
      *screen.transform().Find("Row")->gameObject().GetComponent<HorizontalLayoutGroup>();
  EXPECT_EQ(row.padding().left, 4.0f);
  EXPECT_EQ(row.padding().top, 2.0f);
  EXPECT_EQ(row.spacing(), 3.0f);
  EXPECT_EQ(row.childAlignment(), TextAnchor::LowerRight);
  EXPECT_TRUE(row.childControlHeight());
  EXPECT_NE(screen.transform().Find("Column")->gameObject().GetComponent<VerticalLayoutGroup>(),
            nullptr);

  // Handlers cannot be given in data. The error has to name both the component and the field, so
  // that the author of the data can find the place.
  auto bad = library.Parse(
      R"({"object": {"components": [{"type": "Button", "fields": {"onClick": 1}}]}})", "bad.json");
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.error.find("Button.onClick"), std::string::npos) << bad.error;
}

TEST_F(UiSceneDataTest, RebuiltButtonsAreLaidOutAndClickableInTheSameFrame) {
  TemplateRef heroButton = Parse(R"({"object": {"name": "HeroButton", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
      {"type": "Image"}, {"type": "Button"}],
    "children": [{"name": "Icon", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]}},
      {"type": "Image", "fields": {"sprite": "hero"}}]}]}})");
  ASSERT_TRUE(heroButton);
  auto& row = w->CreateGameObject("Row", &root()).AddComponent<RectTransform>();
  row.SetAnchorMin({0, 0});
  // The row stretches over the full width of 1000 along the bottom edge and is 120 high, with its
  // pivot at the middle of that edge.
  row.SetAnchorMax({1, 0});
  row.SetPivot({0.5f, 0});
  row.SetSizeDelta({0, 120});
  auto& layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  layout.SetSpacing(10);
  layout.SetPadding({.left = 20});
  layout.SetChildAlignment(TextAnchor::MiddleLeft);

  std::vector<int> clicked;
  std::vector<Ref<GameObject>> buttons;
  // Replaces the whole row within one frame. The refs are dropped right after Destroy, and on the
  // first call there is nothing to destroy.
  auto rebuild = [&](int count) {
    for (const Ref<GameObject>& old : buttons) w->Destroy(old);
    buttons.clear();
    for (int i = 0; i < count; ++i) {
      GameObject& made = Instantiate(*w, *heroButton, &row.transform(), false);
      // The index is captured by value because the loop variable changes and then ends, while the
      // shared list is captured by reference.
      made.GetComponent<UiButton>()->AddListener([&clicked, i] { clicked.push_back(i); });
      buttons.emplace_back(made);
    }
  };
  rebuild(5);
  Tick();
  rebuild(3);  // the old five are still there until the end of the frame
  // No frame has run since the rebuild. The new button must be clickable at once and report its
  // own index, 2.
  EXPECT_TRUE(events.Click(*buttons[2]->GetComponent<UiButton>()));
  EXPECT_EQ(clicked, (std::vector<int>{2}));
  for (int i = 0; i < 3; ++i) {
    // Slots are 100 + 10 = 110 apart after the left padding of 20, and y is (120 - 100) / 2 = 10.
    // Had the five old buttons still held slots, the first new one would stand at 570.
    ExpectRect(buttons[i]->GetComponent<RectTransform>()->ScreenRect(), {20.0f + 110.0f * i, 10},
               {100, 100}, "button " + std::to_string(i));
  }
  // The point is the centre of the old slot 4, at x = 510, while the new buttons end at 340. The
  // old object is still in the hierarchy and must not be hit.
  EXPECT_EQ(events.ClickAt({20 + 110 * 4 + 50, 60}), nullptr) << "where the fifth old button was";
  // The end of this frame removes the old five, leaving the three new children.
  Tick();
  EXPECT_EQ(row.transform().childCount(), 3u);
}

}  // namespace
}  // namespace rv
