/*
 * Plays UIBaseScreen through its Hidden, Showing, Shown and Hiding phases in simulated time and
 * checks the phase, the visibility and the callback counts after each step. The inherited fixture
 * creates the screens and advances the clock; Reach then brings a screen to a starting phase with
 * callbacks stored in it. A parameterised table applies one action from there, while the separate
 * tests follow how long callbacks live, what happens when an animator, clip or panel is missing,
 * and which calls switch the object lists of UIBaseScreenEx.
 */
#include <functional>
#include <string>
#include <vector>

#include "game/screens/UIBaseScreenEx.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game::test {
namespace {

using Phase = UIBaseScreen::Phase;

// The result also becomes part of a generated test name, and GoogleTest takes only letters, digits
// and underscores there, so a phase used in the table needs its own case here and must not fall
// through to "?".
const char* PhaseName(Phase phase) {
  switch (phase) {
    case Phase::Hidden:
      return "Hidden";
    case Phase::Showing:
      return "Showing";
    case Phase::Shown:
      return "Shown";
    case Phase::Hiding:
      return "Hiding";
  }
  return "?";
}

// Counts the virtual Show() apart from Show(callback).
class CountingScreen final : public UIBaseScreen {
 public:
  using UIBaseScreen::Show;
  // Forwards after counting, so the screen still really shows. The using-declaration keeps
  // Show(callback) reachable, because an override named Show would otherwise hide that overload.
  void Show() override {
    ++virtualShows;
    UIBaseScreen::Show();
  }
  int virtualShows = 0;
};

class UIBaseScreenTest : public ScreenFixture {
 protected:
  // The screen starts hidden; with `animated` false it gets no animator, so no clip runs and no
  // clip end is reported.
  UIBaseScreen& Screen(bool animated = true) {
    return CreateScreen<UIBaseScreen>("Screen", true, animated);
  }

  // Brings a hidden screen into the phase, with callbacks that count into `shown` and `hidden`.
  void Reach(UIBaseScreen& screen, Phase phase) {
    // Each return stops at the phase asked for, so a later phase passes through the earlier ones.
    // Hiding, for example, means shown, waited out and hidden again, with `shown` already at 1 and
    // the hide callback still pending.
    if (phase == Phase::Hidden) return;
    screen.Show([this] { ++shown; });
    if (phase == Phase::Showing) return;
    // The extra 0.02 s carries the clock past the end of the clip, so that its end has been
    // handled.
    Seconds(kShowLength + 0.02);
    if (phase == Phase::Shown) return;
    screen.Hide([this] { ++hidden; });
  }

  int shown = 0;
  int hidden = 0;
};

// Every change of the screen's state table, from each state it applies to.
struct TransitionCase {
  Phase from;
  // Must match one of the strings the test compares with, and is also the second half of the
  // case's name.
  const char* action;
  Phase to;
  int showCallbacks;  // run by the change (or by the clip end it waits for)
  int hideCallbacks;
};

class ScreenTransitions : public UIBaseScreenTest,
                          public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(ScreenTransitions, FollowTheTable) {
  const TransitionCase& row = GetParam();
  UIBaseScreen& screen = Screen();
  Reach(screen, row.from);
  ASSERT_EQ(screen.phase(), row.from);
  // Reach may have run callbacks already: coming from Shown, `shown` stands at 1 here. Comparing
  // differences leaves just what the action caused.
  const int shownBefore = shown;
  const int hiddenBefore = hidden;

  const std::string action = row.action;
  if (action == "Show") screen.Show();
  if (action == "Hide") screen.Hide();
  if (action == "HideInstant") screen.HideInstant();
  // The two "Ends" actions call nothing on the screen; the clip that Reach started runs out and
  // causes the change.
  if (action == "ShowEnds") Seconds(kShowLength + 0.02);
  if (action == "HideEnds") Seconds(kHideLength + 0.02);

  EXPECT_EQ(screen.phase(), row.to) << PhaseName(screen.phase());
  // A screen that is still hiding counts as visible until its clip ends.
  EXPECT_EQ(screen.isVisible(), row.to != Phase::Hidden);
  EXPECT_EQ(shown - shownBefore, row.showCallbacks);
  EXPECT_EQ(hidden - hiddenBefore, row.hideCallbacks);
}

// Names join the phase and the action, as in "ShownHide", so a pair may appear once. The
// HideInstant rows expect no callbacks even from Hiding, where one is waiting.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenTransitions,
    ::testing::Values(TransitionCase{Phase::Hidden, "Show", Phase::Showing, 0, 0},
                      TransitionCase{Phase::Hiding, "Show", Phase::Showing, 0, 0},
                      TransitionCase{Phase::Showing, "ShowEnds", Phase::Shown, 1, 0},
                      TransitionCase{Phase::Shown, "Hide", Phase::Hiding, 0, 0},
                      TransitionCase{Phase::Showing, "Hide", Phase::Hiding, 0, 0},
                      TransitionCase{Phase::Hiding, "HideEnds", Phase::Hidden, 0, 1},
                      TransitionCase{Phase::Hidden, "HideInstant", Phase::Hidden, 0, 0},
                      TransitionCase{Phase::Showing, "HideInstant", Phase::Hidden, 0, 0},
                      TransitionCase{Phase::Shown, "HideInstant", Phase::Hidden, 0, 0},
                      TransitionCase{Phase::Hiding, "HideInstant", Phase::Hidden, 0, 0}),
    [](const auto& row) { return std::string(PhaseName(row.param.from)) + row.param.action; });

TEST_F(UIBaseScreenTest, CreationFindsAnimatorAndEveryButtonAndSetsThePanel) {
  UIBaseScreen& hiddenScreen = Screen();
  EXPECT_TRUE(hiddenScreen.anim);
  ASSERT_EQ(hiddenScreen.buttons.size(), 1u) << "the inactive button counts";
  EXPECT_EQ(hiddenScreen.phase(), Phase::Hidden);

  UIBaseScreen& visible = CreateScreen<UIBaseScreen>("Visible", false);
  EXPECT_EQ(visible.phase(), Phase::Showing) << "a screen that starts visible plays Show";
  Seconds(kShowLength + 0.02);
  EXPECT_EQ(visible.phase(), Phase::Shown);

  visible.EnableButtons(false);
  EXPECT_FALSE(visible.buttons[0]->interactable());
  visible.EnableButtons(true);
  EXPECT_TRUE(visible.buttons[0]->interactable());
}

// Deactivating the screen's own object makes the panel inactive in the hierarchy but leaves the
// panel's flag set, and isVisible() reads that flag.
TEST_F(UIBaseScreenTest, VisibilityIsThePanelsOwnFlag) {
  UIBaseScreen& screen = CreateScreen<UIBaseScreen>("Screen", false, false);
  screen.gameObject().SetActive(false);
  EXPECT_TRUE(screen.isVisible()) << "an inactive parent does not hide the screen's own state";
}

TEST_F(UIBaseScreenTest, SecondHideCallbackReplacesTheFirst) {
  UIBaseScreen& screen = Screen();
  Reach(screen, Phase::Shown);
  std::vector<std::string> calls;
  screen.Hide([&] { calls.push_back("first"); });
  Seconds(0.1);
  // Comes while the first hide is still playing. There is one slot for the hide callback, so the
  // first function is dropped without being run.
  screen.Hide([&] { calls.push_back("second"); });
  Seconds(1.0);
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(UIBaseScreenTest, ShowWithCallbackDoesNotCallTheVirtualShow) {
  auto& screen = CreateScreen<CountingScreen>("Screen");
  int ran = 0;
  screen.Show([&] { ++ran; });
  EXPECT_TRUE(screen.isVisible());
  EXPECT_EQ(screen.virtualShows, 0);
  Seconds(kShowLength + 0.02);
  EXPECT_EQ(ran, 1);
  Seconds(1.0);
  // A plain Show goes through the override and raises virtualShows to 1. Since it brings no
  // callback, `ran` staying at 1 shows that the first one was not kept after it ran.
  screen.Show();
  Seconds(1.0);
  EXPECT_EQ(ran, 1) << "a callback runs once";
  EXPECT_EQ(screen.virtualShows, 1);
}

TEST_F(UIBaseScreenTest, CallbackKeptAcrossHideInstantRunsAtTheNextHideEnd) {
  UIBaseScreen& screen = Screen();
  Reach(screen, Phase::Hiding);
  screen.HideInstant();
  EXPECT_FALSE(screen.isVisible());
  EXPECT_TRUE(screen.hideCallback) << "HideInstant neither runs nor clears the callback";
  // Waits past the point where the interrupted hide clip would have ended, to show that its end is
  // not reported late.
  Seconds(1.0);
  EXPECT_EQ(hidden, 0);

  screen.Show();
  Seconds(kShowLength + 0.02);
  // Hide without an argument leaves the stored callback in place, so the one from Reach runs at
  // the end of this second hide.
  screen.Hide();
  Seconds(kHideLength + 0.02);
  EXPECT_EQ(hidden, 1);
}

// The slot is emptied after the callback returns, not before the call, so a function stored from
// inside is lost. The second show and hide confirm this: `rearmed` stays 0.
TEST_F(UIBaseScreenTest, CallbackStaysSetWhileItRunsAndIsClearedAfter) {
  UIBaseScreen& screen = Screen();
  Reach(screen, Phase::Shown);
  bool setWhileRunning = false;
  int rearmed = 0;
  screen.Hide([&] {
    setWhileRunning = static_cast<bool>(screen.hideCallback);
    screen.hideCallback = [&] { ++rearmed; };  // stored from inside: cleared with the first
  });
  Seconds(kHideLength + 0.02);
  EXPECT_TRUE(setWhileRunning);
  EXPECT_FALSE(screen.hideCallback);
  screen.Show();
  Seconds(kShowLength + 0.02);
  screen.Hide();
  Seconds(kHideLength + 0.02);
  EXPECT_EQ(rearmed, 0);
}

// Show can jump straight to Shown without a clip, but Hide depends on one, so HideInstant is the
// way to take such a screen down.
TEST_F(UIBaseScreenTest, WithoutAnimatorHideDoesNothingAndHideInstantHides) {
  UIBaseScreen& screen = Screen(false);
  int ran = 0;
  screen.Show([&] { ++ran; });
  EXPECT_EQ(screen.phase(), Phase::Shown);
  screen.Hide([&] { ++ran; });
  Seconds(1.0);
  EXPECT_TRUE(screen.isVisible());
  EXPECT_EQ(ran, 0) << "no clip reports an end";
  screen.HideInstant();
  EXPECT_FALSE(screen.isVisible());
}

TEST_F(UIBaseScreenTest, MissingClipsAreReportedOnceAndHideInstantStillHides) {
  // The replacement controller knows just a clip named "Other", so neither Show nor Hide finds its
  // own. The calls below still add up to one error.
  auto& screen = CreateScreen<UIBaseScreen>("Bare", true, true, [](UIBaseScreen& s) {
    s.gameObject().GetComponent<rv::Animator>()->controller =
        rv::AnimatorController({{"Other", 1.0f, false, 1.0f, {}}});
  });
  screen.Show();
  screen.Hide();
  screen.HideInstant();
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(w.console.Count(rv::LogChannel::Error), 1);
}

// Without a panel the screen reports itself as not visible, and two calls that need the panel log
// one error between them.
TEST_F(UIBaseScreenTest, MissingPanelIsReportedOnce) {
  auto& screen =
      CreateScreen<UIBaseScreen>("NoPanel", true, true, [](UIBaseScreen& s) { s.panel = nullptr; });
  screen.Show();
  screen.HideInstant();
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(w.console.Count(rv::LogChannel::Error), 1);
}

TEST_F(UIBaseScreenTest, ExtendedScreenSwitchesItsObjectLists) {
  rv::GameObject& on = w->CreateGameObject("On");
  rv::GameObject& off = w->CreateGameObject("Off");
  // The lambda fills the lists before the screen applies its hidden start, which is why On is
  // already inactive when CreateScreen returns.
  auto& screen = CreateScreen<UIBaseScreenEx>("Ex", true, true, [&](UIBaseScreenEx& s) {
    s.sceneObjects = {on};
    s.inverseSceneObjects = {off};
  });
  EXPECT_FALSE(on.activeSelf()) << "starting hidden switches the scene objects off";
  EXPECT_TRUE(off.activeSelf()) << "and leaves the inverse list as it was";

  screen.Show();
  EXPECT_TRUE(on.activeSelf());
  EXPECT_FALSE(off.activeSelf());
  Seconds(kShowLength + 0.02);
  screen.Hide();
  Seconds(kHideLength + 0.02);
  EXPECT_FALSE(on.activeSelf());
  EXPECT_TRUE(off.activeSelf());

  // The lists still stand as the completed hide left them, so a switch made by either call would
  // show up below.
  screen.Show([] {});
  screen.HideInstant();
  EXPECT_FALSE(on.activeSelf()) << "Show(callback) and HideInstant leave the lists alone";
  EXPECT_TRUE(off.activeSelf());
}

}  // namespace
}  // namespace game::test
