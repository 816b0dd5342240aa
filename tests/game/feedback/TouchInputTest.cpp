/*
 * Drives the touch components with scripted input: a joystick, two kinds of swipe, a raycast
 * dragger and a walker steered by the joystick. A test places the pointer, ticks a frame so that
 * the components read it, and then looks at the events they raised. A press counts from the place
 * where it began: one that starts on a button is ignored until it ends. Distances are measured as
 * fractions of the screen, so the expected values below follow from its size of 1000 x 2000.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "game/feedback/DeltaSwipeManager.h"
#include "game/feedback/SimpleJoystick.h"
#include "game/feedback/SimpleRaycastDragger.h"
#include "game/feedback/SimpleSwipeManager.h"
#include "game/feedback/WalkingController.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 2000;

// A 1000 x 2000 screen with scripted input, the event system and one 200 x 200 button centred
// at (500, 1800).
class TouchInputTest : public ::testing::Test {
 protected:
  TouchInputTest()
      : fake(rv::Input::Of(*w).SetSource(std::make_unique<rv::FakeInputSource>())),
        events(rv::EventSystem::Of(*w)) {
    // The input and the camera keep separate screen sizes. They must agree, or the rays would not
    // pass through the points that are pressed.
    fake.SetScreenSize(kWidth, kHeight);
    rv::Camera::SetScreenSize(kWidth, kHeight);
    auto& canvas = w->CreateGameObject("Canvas").AddComponent<rv::Canvas>();
    auto& rect =
        w->CreateGameObject("Button", &canvas.transform()).AddComponent<rv::RectTransform>();
    // Anchored to a corner at zero, the button's anchored position is the same as its screen
    // position in pixels.
    rect.SetAnchors(glm::vec2(0.0f));
    rect.SetAnchoredPosition(kOnButton);
    rect.SetSizeDelta({200, 200});
    rect.gameObject().AddComponent<rv::UiImage>();
    button = &rect.gameObject().AddComponent<rv::UiButton>();
    button->AddListener([this] { ++clicks; });
  }
  // The camera's screen size is static and would otherwise carry over into later tests.
  ~TouchInputTest() override { rv::Camera::SetScreenSize(1080, 1920); }

  template <class T>
  T& Add(const std::string& name) {
    return w->CreateGameObject(name).AddComponent<T>();
  }
  // A mouse press at `from`, one frame per point of `path`, then the release.
  void Drag(glm::vec2 from, const std::vector<glm::vec2>& path) {
    // The press gets a frame of its own before the path begins, so a component that reports in
    // every held frame reports once more than the path has points.
    fake.PressAt(from);
    w.Tick();
    for (glm::vec2 point : path) {
      fake.MoveTo(point);
      w.Tick();
    }
    fake.Release();
    w.Tick();
  }

  static constexpr glm::vec2 kOnButton{500, 1800};
  static constexpr glm::vec2 kCentre{500, 1000};

  rv::test::TestWorld w;
  // Comes from the world's input, so the world has to be declared before it: members are
  // initialised in the order of their declaration.
  rv::FakeInputSource& fake;
  rv::EventSystem& events;
  rv::UiButton* button = nullptr;
  int clicks = 0;
};

// Counts every event of all four components.
struct EventLog {
  int joystickDown = 0, joystickMoved = 0, joystickUp = 0;
  std::vector<float> swipes, deltaSwipes;
  int dragBegin = 0, drags = 0, dragFinish = 0;
  std::vector<rv::Subscription> subscriptions;
};

TEST_F(TouchInputTest, APressThatStartsOnAButtonStartsNothingEvenAfterLeavingIt) {
  auto& joystick = Add<SimpleJoystick>("Joystick");
  joystick.sensitivity = 0.1f;
  auto& swipe = Add<SimpleSwipeManager>("Swipe");
  auto& delta = Add<DeltaSwipeManager>("DeltaSwipe");
  auto& dragger = Add<SimpleRaycastDragger>("Dragger");
  Add<rv::Camera>("Camera");
  auto& ground = w->CreateGameObject("Ground");
  ground.transform().SetPosition({0, 0, 10});
  // The box fills the view in front of the camera, so a drag that was wrongly started would hit
  // something and be counted.
  ground.AddComponent<rv::BoxCollider>().size = {100, 100, 1};

  EventLog log;
  auto& s = log.subscriptions;
  s.push_back(SimpleJoystick::onJoystickDown.Subscribe([&](glm::vec2) { ++log.joystickDown; }));
  s.push_back(SimpleJoystick::onJoystickMoved.Subscribe([&](glm::vec2) { ++log.joystickMoved; }));
  s.push_back(SimpleJoystick::onJoystickUp.Subscribe([&](glm::vec2) { ++log.joystickUp; }));
  s.push_back(swipe.onSwipe.Subscribe([&](float d) { log.swipes.push_back(d); }));
  s.push_back(delta.onSwipe.Subscribe([&](float d) { log.deltaSwipes.push_back(d); }));
  s.push_back(dragger.onDragBegin.Subscribe([&] { ++log.dragBegin; }));
  s.push_back(dragger.onDrag.Subscribe([&](glm::vec3) { ++log.drags; }));
  s.push_back(dragger.onDragFinish.Subscribe([&] { ++log.dragFinish; }));

  struct Case {
    const char* name;
    bool finger;
  };
  // Mouse and finger reach the components by different routes, and both must respect the button.
  for (const Case c : {Case{"mouse", false}, Case{"finger", true}}) {
    log.joystickDown = log.joystickMoved = log.joystickUp = 0;
    log.swipes.clear();
    log.deltaSwipes.clear();
    log.dragBegin = log.drags = log.dragFinish = 0;
    // The path leaves the button at once and then goes far beyond the swipe thresholds, so only
    // the starting point can keep the components quiet.
    const std::vector<glm::vec2> path = {{500, 1500}, {100, 1000}, {900, 400}};
    if (c.finger) {
      fake.TouchBegin(0, kOnButton);
      w.Tick();
      for (glm::vec2 point : path) {
        fake.TouchMove(0, point);
        w.Tick();
      }
      fake.TouchEnd(0);
      w.Tick();
    } else {
      Drag(kOnButton, path);
    }
    EXPECT_EQ(log.joystickDown, 0) << c.name;
    EXPECT_EQ(log.joystickMoved, 0) << c.name;
    EXPECT_TRUE(log.swipes.empty()) << c.name;
    EXPECT_TRUE(log.deltaSwipes.empty()) << c.name;
    EXPECT_EQ(log.dragBegin + log.drags + log.dragFinish, 0) << c.name;
    // Every release is reported, wherever its press began; a walker just stays stopped.
    EXPECT_EQ(log.joystickUp, 1) << c.name;
  }

  // The same drag starting off the button drives all of them.
  Drag(kCentre, {{500, 1100}, {300, 900}});
  EXPECT_EQ(log.joystickDown, 1);
  // The press frame and the two path points make three; the release reports through onJoystickUp
  // instead.
  EXPECT_EQ(log.joystickMoved, 3);
  // The first point moves only vertically, so the swipe comes from the second: 200 pixels to the
  // left.
  EXPECT_EQ(log.swipes.size(), 1u);
  EXPECT_FALSE(log.deltaSwipes.empty());
  EXPECT_EQ(log.dragBegin, 1);
  EXPECT_EQ(log.drags, 3);
  EXPECT_EQ(log.dragFinish, 1);
}

// The reported value is the signed drag divided by the screen's extent along the swipe's axis. It
// must be strictly greater than 5 % in size and is reported once per press.
TEST_F(TouchInputTest, SwipeReportsOncePerPressOnceOverTheThreshold) {
  auto& swipe = Add<SimpleSwipeManager>("Swipe");
  std::vector<float> swipes;
  const auto subscription = swipe.onSwipe.Subscribe([&](float d) { swipes.push_back(d); });

  struct Case {
    const char* name;
    Swipe type;
    std::vector<glm::vec2> path;  // from the centre
    std::vector<float> expected;
  };
  // In the first row 20 pixels are 0.02 and too little, 60 give 0.06 and are reported, and 200
  // come after the report and are ignored. The last row divides by the height: 80 / 2000 = 0.04 is
  // too little, 120 / 2000 = 0.06 is enough.
  const Case cases[] = {
      {"6 % right", Swipe::HORIZONTAL, {{520, 1000}, {560, 1000}, {700, 1000}}, {0.06f}},
      {"6 % left", Swipe::HORIZONTAL, {{440, 1000}}, {-0.06f}},
      {"4 % then release", Swipe::HORIZONTAL, {{540, 1000}}, {}},
      {"exactly 5 % is not over", Swipe::HORIZONTAL, {{550, 1000}}, {}},
      {"vertical ignores x", Swipe::VERTICAL, {{900, 1000}}, {}},
      {"vertical 6 % of the height", Swipe::VERTICAL, {{500, 1080}, {500, 1120}}, {0.06f}},
  };
  for (const Case& c : cases) {
    swipes.clear();
    swipe.swipeType = c.type;
    Drag(kCentre, c.path);
    ASSERT_EQ(swipes.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < swipes.size(); ++i)
      EXPECT_NEAR(swipes[i], c.expected[i], 1e-5f) << c.name;
    EXPECT_FALSE(swipe.mouseDown) << c.name;
  }

  // A threshold of 0 swipes on any movement and divides by nothing.
  swipes.clear();
  swipe.swipeType = Swipe::HORIZONTAL;
  swipe.swipeThreshhold = 0.0f;
  // The first point doesn't move at all and must not count. One pixel then gives 0.001, and the
  // later 100 pixels are the same press.
  Drag(kCentre, {{500, 1000}, {501, 1000}, {600, 1000}});
  ASSERT_EQ(swipes.size(), 1u);
  EXPECT_NEAR(swipes[0], 0.001f, 1e-6f);
}

TEST_F(TouchInputTest, DeltaSwipeReportsAGrowingValueAndEndsOnAFullSwipe) {
  auto& swipe = Add<DeltaSwipeManager>("DeltaSwipe");
  std::vector<float> values;
  const auto subscription = swipe.onSwipe.Subscribe([&](float d) { values.push_back(d); });

  fake.PressAt(kCentre);
  w.Tick();
  EXPECT_TRUE(swipe.isSwiping());
  // The value is the drag divided by the threshold of 5 % of the width, or 50 pixels: 10 pixels
  // give 0.2 and -20 give -0.4. At 70 pixels it is held at 1 and the press ends, so the point at
  // 600 adds nothing. The leading 0 in the expected list is the press frame.
  for (float x : {510.0f, 530.0f, 480.0f, 570.0f, 600.0f}) {
    fake.MoveTo({x, 1000});
    w.Tick();
  }
  EXPECT_FALSE(swipe.isSwiping()) << "crossing the threshold ends the press";
  fake.Release();
  w.Tick();
  const std::vector<float> expected = {0.0f, 0.2f, 0.6f, -0.4f, 1.0f};
  ASSERT_EQ(values.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-5f) << i;

  // Released before the threshold: the values stop with no final one.
  values.clear();
  Drag(kCentre, {{460, 1000}});
  // The press frame gives 0 and the one point gives -40 / 50 = -0.8; the release adds no value.
  EXPECT_EQ(values.size(), 2u);
  EXPECT_NEAR(values.back(), -0.8f, 1e-5f);

  // A threshold of 0: the sign of the drag, never a division by zero, one warning.
  values.clear();
  swipe.swipeThreshhold = 0.0f;
  // One pixel to the left is a full swipe here and ends the press, so the point at 300 is not
  // reported.
  Drag(kCentre, {{499, 1000}, {300, 1000}});
  EXPECT_EQ(values, (std::vector<float>{0.0f, -1.0f}));
  Drag(kCentre, {{700, 1000}});
  EXPECT_EQ(values, (std::vector<float>{0.0f, -1.0f, 0.0f, 1.0f}));
  EXPECT_EQ(w.console.Count(rv::LogChannel::Warning, "swipeThreshhold is 0"), 1);
}

// The offset is divided by sensitivity times the width on both axes, and each axis is then held
// between -1 and 1 on its own.
TEST_F(TouchInputTest, JoystickScalesBothAxesByTheWidthAndCentresOnRelease) {
  auto& joystick = Add<SimpleJoystick>("Joystick");
  joystick.sensitivity = 0.1f;  // 100 px for full deflection
  std::vector<glm::vec2> downs, moves, ups;
  const auto down =
      SimpleJoystick::onJoystickDown.Subscribe([&](glm::vec2 p) { downs.push_back(p); });
  const auto moved =
      SimpleJoystick::onJoystickMoved.Subscribe([&](glm::vec2 d) { moves.push_back(d); });
  const auto up = SimpleJoystick::onJoystickUp.Subscribe([&](glm::vec2 p) { ups.push_back(p); });

  fake.PressAt(kCentre);
  w.Tick();
  EXPECT_FLOAT_EQ(joystick.aspectRatio, 0.5f);
  fake.MoveTo({550, 1050});
  w.Tick();
  // 200 pixels to the left would be -2 and is held at -1, while 20 pixels up stay at 0.2.
  fake.MoveTo({300, 1020});
  w.Tick();
  EXPECT_EQ(joystick.normalizedDeltaPos, glm::vec2(-1.0f, 0.2f))
      << "y is a fraction of the width too";
  fake.Release();
  w.Tick();

  EXPECT_EQ(downs, std::vector<glm::vec2>{kCentre});
  EXPECT_EQ(moves, (std::vector<glm::vec2>{{0, 0}, {0.5f, 0.5f}, {-1.0f, 0.2f}}));
  EXPECT_EQ(ups, std::vector<glm::vec2>{glm::vec2(300, 1020)});
  EXPECT_EQ(joystick.normalizedDeltaPos, glm::vec2(0.0f));
  EXPECT_FALSE(joystick.mouseDown);

  // Sensitivity 0: any drag is full deflection by its sign, no infinities or NaN, one warning.
  moves.clear();
  joystick.sensitivity = 0.0f;
  Drag(kCentre, {{501, 1000}, {400, 1200}});
  // An axis that hasn't moved stays at 0, so the first point deflects x only.
  EXPECT_EQ(moves, (std::vector<glm::vec2>{{0, 0}, {1, 0}, {-1, 1}}));
  Drag(kCentre, {{600, 900}});
  // Two presses have run at zero sensitivity by now, and the warning is still not repeated.
  EXPECT_EQ(w.console.Count(rv::LogChannel::Warning, "sensitivity is 0"), 1);
}

TEST_F(TouchInputTest, DraggerFollowsTheHitPointAndKeepsDraggingOverEmptySpace) {
  Add<rv::Camera>("Camera");  // at the origin, looking along +Z
  auto& ground = w->CreateGameObject("Ground");
  ground.transform().SetPosition({0, 0, 10});
  ground.AddComponent<rv::BoxCollider>().size = {4, 4, 1};
  auto& far = w->CreateGameObject("Beyond reach");
  far.transform().SetPosition({0, 0, 150});
  far.AddComponent<rv::BoxCollider>().size = {1000, 1000, 1};

  auto& dragger = Add<SimpleRaycastDragger>("Dragger");
  // The object itself follows the hit point with positionOffset added, while onDrag passes on the
  // bare hit point. That is why the two differ by 1 in y below.
  dragger.moveThisTransform = true;
  dragger.positionOffset = {0, 1, 0};
  std::vector<glm::vec3> points;
  int begins = 0, finishes = 0;
  const auto onDrag = dragger.onDrag.Subscribe([&](glm::vec3 p) { points.push_back(p); });
  const auto onBegin = dragger.onDragBegin.Subscribe([&] { ++begins; });
  const auto onFinish = dragger.onDragFinish.Subscribe([&] { ++finishes; });

  fake.PressAt(kCentre);
  w.Tick();
  EXPECT_TRUE(dragger.isDragging());
  ASSERT_EQ(points.size(), 1u);
  // The box is 1 deep and centred at z = 10, so the ray down the middle meets its near face at
  // 9.5.
  EXPECT_NEAR(glm::distance(points[0], glm::vec3(0, 0, 9.5f)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(dragger.transform().position(), glm::vec3(0, 1, 9.5f)), 0.0f, 1e-3f);

  fake.MoveTo({0, 0});  // past the box; the far one is beyond 100 units
  w.Tick();
  EXPECT_EQ(points.size(), 1u);
  EXPECT_TRUE(dragger.isDragging());
  EXPECT_NEAR(glm::distance(dragger.transform().position(), glm::vec3(0, 1, 9.5f)), 0.0f, 1e-3f);

  // Back over the box within the same press: the reports resume and no second begin is raised.
  fake.MoveTo({520, 1000});
  w.Tick();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_GT(points[1].x, 0.0f);
  EXPECT_NEAR(points[1].z, 9.5f, 1e-3f);

  fake.Release();
  w.Tick();
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(dragger.isDragging());
  // The release finishes the drag without reporting another point.
  EXPECT_EQ(points.size(), 2u);
}

TEST_F(TouchInputTest, WalkerWalksForwardByTheSizeOfTheVerticalDeflection) {
  auto& joystick = Add<SimpleJoystick>("Joystick");
  joystick.sensitivity = 0.1f;
  auto& walker = Add<WalkingController>("Walker");
  // Lets both components start before the press arrives.
  w.Tick();

  fake.PressAt(kCentre);
  w.Tick(0.1);
  EXPECT_TRUE(walker.isWalking);
  fake.MoveTo({550, 900});  // half right, fully down
  // The pointer is 50 pixels right and 100 down, so the deflection is (0.5, -1). One second in ten
  // frames at speed 10 covers ten units, and 45 degrees per second turn the walker by 45 degrees.
  w.Tick(0.1, 10);
  EXPECT_FLOAT_EQ(walker.movementSpeed, 10.0f);
  EXPECT_FLOAT_EQ(walker.rotationSpeed, 45.0f);
  EXPECT_NEAR(walker.yRot, 45.0f, 1e-3f);
  // Ten steps of one unit, each turned 4.5 degrees further: a chord a little under 10.
  const float walked = glm::length(walker.transform().position());
  // Ten unit steps turning by 4.5 degrees end about sin(22.5) / sin(2.25) = 9.75 units from the
  // start.
  EXPECT_GT(walked, 9.5f);
  EXPECT_LT(walked, 10.0f);
  EXPECT_GT(walker.transform().position().z, 0.0f) << "pulling down still walks forward";

  fake.Release();
  w.Tick(0.1);
  EXPECT_FALSE(walker.isWalking);
  const glm::vec3 stopped = walker.transform().position();
  w.Tick(0.1, 5);
  EXPECT_EQ(walker.transform().position(), stopped);
  // The press began away from the button, so the whole walk must not have clicked it.
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace game
