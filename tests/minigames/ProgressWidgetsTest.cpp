/*
 * Raises the static MiniGameManager events by hand and checks what the progress dots, the progress
 * bar and the reward panel show in response. No manager or running game is needed: a widget
 * subscribes when it becomes active, and each Raise reaches it at once. Dot rows come from a small
 * JSON template parsed through a ContentLibrary, and their state is flattened to a string such as
 * "sf-" for comparison. Because the events are static and outlive each test's world, the last test
 * checks that destroyed widgets unsubscribe.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "minigames/MiniGameManager.h"
#include "minigames/MiniGameTypes.h"
#include "minigames/UIMiniGameProgressBar.h"
#include "minigames/UIMiniGameProgressDots.h"
#include "minigames/UIMiniGameProgressionDot.h"
#include "minigames/UIMiniGameReward.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiSlider.h"
#include "tests/minigames/MiniGameFixture.h"

namespace minigames::test {
namespace {

// The "./Success" and "./Fail" paths must match the names of the two children below, because Marks
// reads the dot through these two references.
constexpr const char* kDot = R"({"object": {"name": "Dot",
  "components": [{"type": "UIMiniGameProgressionDot", "fields": {"success": "./Success", "fail": "./Fail"}}],
  "children": [{"name": "Success"}, {"name": "Fail"}]}})";

void Report(bool value) {
  EventContext context(value);
  MiniGameManager::onGameProgress.Raise(context);
}

class ProgressWidgetsTest : public MiniGameFixture {
 protected:
  // Both sets of types must be registered before MakeDots parses kDot, which names a mini-game
  // component by its type string.
  ProgressWidgetsTest() : library(".", registry) {
    rv::RegisterEngineTypes(registry);
    RegisterMiniGameTypes(registry);
  }

  // Builds the row while it is inactive, so that numStages and dotTemplate are already set when
  // SetActive(true) enables the component.
  UIMiniGameProgressDots& MakeDots(int stages) {
    rv::GameObject& row = world->CreateGameObject("Dots");
    row.SetActive(false);
    auto& dots = row.AddComponent<UIMiniGameProgressDots>();
    dots.numStages = stages;
    auto parsed = library.Parse(kDot, "dot.json");
    // A non-fatal check, since the ASSERT macros return void and cannot be used in a function that
    // returns a reference.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    dots.dotTemplate = parsed.value;
    row.SetActive(true);
    return dots;
  }

  // "s" success, "f" fail, "-" unmarked, per dot.
  static std::string Marks(const UIMiniGameProgressDots& dots) {
    std::string marks;
    for (const auto& dot : dots.dots) {
      const bool s = dot->success->activeSelf();
      const bool f = dot->fail->activeSelf();
      // A dot showing both marks gives '!', which no expected string contains, so that state fails
      // the comparison instead of passing for a success.
      marks += s && f ? '!' : s ? 's' : f ? 'f' : '-';
    }
    return marks;
  }

  // Declared before library because members are constructed in declaration order and library's
  // constructor takes the registry.
  rv::TypeRegistry registry;
  rv::ContentLibrary library;
};

TEST_F(ProgressWidgetsTest, DotsMarkEachReportInTurnAndIgnoreReportsPastTheLast) {
  UIMiniGameProgressDots& dots = MakeDots(3);
  // The template dot is hidden as soon as the row is enabled, before any game begins, so it is not
  // seen as an extra dot.
  EXPECT_FALSE(dots.templateDot->gameObject().activeSelf());
  MiniGameManager::onGameBegin.Raise();
  ASSERT_EQ(dots.dots.size(), 3u);
  EXPECT_EQ(Marks(dots), "---");
  for (const auto& dot : dots.dots) {
    EXPECT_EQ(dot->transform().parent(), &dots.transform());
    EXPECT_TRUE(dot->gameObject().activeSelf());
  }
  Report(true);
  Report(false);
  Report(true);
  EXPECT_EQ(Marks(dots), "sfs");
  Report(true);  // a fourth report marks nothing
  EXPECT_EQ(Marks(dots), "sfs");
  // The counter stops at the number of dots: the fourth report leaves it at 3 instead of moving it
  // to 4.
  EXPECT_EQ(dots.currentDot, 3);
}

TEST_F(ProgressWidgetsTest, AFloatOnlyReportCountsAsFailAndANewBeginStartsOver) {
  UIMiniGameProgressDots& dots = MakeDots(2);
  MiniGameManager::onGameBegin.Raise();
  // Holds a reference to a dot of the first round, to show later that a new begin replaces the
  // dots and does not merely wipe their marks.
  const rv::Ref<UIMiniGameProgressionDot> first = dots.dots[0];
  // Only the float is given, so the dots find no true value in the context and mark a fail, even
  // though 0.5 is real progress.
  EventContext progress(0.5f);
  MiniGameManager::onGameProgress.Raise(progress);
  EXPECT_EQ(Marks(dots), "f-");
  MiniGameManager::onGameBegin.Raise();
  // After one frame the old dots are gone and the held reference tests false.
  world.Tick();
  EXPECT_FALSE(first);
  EXPECT_EQ(Marks(dots), "--");
  Report(true);
  EXPECT_EQ(Marks(dots), "s-");
}

TEST_F(ProgressWidgetsTest, BarFollowsTheFloatAndBeginsAtZero) {
  rv::GameObject& widget = world->CreateGameObject("Bar");
  auto& slider =
      world->CreateGameObject("Slider", &widget.transform()).AddComponent<rv::UiSlider>();
  // The bar is added after its child slider exists and is never given one, so the next check shows
  // that it finds the slider by itself.
  auto& bar = widget.AddComponent<UIMiniGameProgressBar>();
  EXPECT_EQ(bar.slider.get(), &slider);
  // Fills the bar first. On a fresh slider, a begin that did nothing could not be told from one
  // that resets to zero.
  EventContext full(1.0f);
  MiniGameManager::onGameProgress.Raise(full);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  MiniGameManager::onGameBegin.Raise();
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  EventContext half(0.5f);
  MiniGameManager::onGameProgress.Raise(half);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
}

// The reward moment shows on a completion only, and for its seconds of real time.
TEST_F(ProgressWidgetsTest, RewardShowsForAMomentWhenTheGameCompletes) {
  rv::GameObject& widget = world->CreateGameObject("Reward");
  widget.SetActive(false);
  rv::GameObject& panel = world->CreateGameObject("Panel", &widget.transform());
  auto& reward = widget.AddComponent<UIMiniGameReward>();
  reward.panel = rv::Ref<rv::GameObject>(panel);
  // One second against frames of 0.1 s: after 5 frames (0.5 s) the panel must still show, and
  // after 6 more (1.1 s in all) it must be hidden.
  reward.seconds = 1.0f;
  widget.SetActive(true);
  EXPECT_FALSE(panel.activeSelf()) << "hidden until a game completes";
  Report(true);
  EventContext failed;
  MiniGameManager::onGameFail.Raise(failed);
  world.Tick(0.1, 2);
  EXPECT_FALSE(panel.activeSelf()) << "progress and failures are no reward";

  EventContext done;
  MiniGameManager::onGameComplete.Raise(done);
  EXPECT_TRUE(panel.activeSelf());
  world.Tick(0.1, 5);
  EXPECT_TRUE(reward.showing());
  EXPECT_TRUE(panel.activeSelf());
  world.Tick(0.1, 6);
  EXPECT_FALSE(reward.showing());
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(ProgressWidgetsTest, WidgetsLeaveTheManagerEventsWhenDestroyed) {
  // The event is static, so the test compares against the count found at the start and does not
  // assume zero.
  const std::size_t before = MiniGameManager::onGameProgress.subscriberCount();
  rv::GameObject& bar = world->CreateGameObject("Bar");
  bar.AddComponent<UIMiniGameProgressBar>();
  UIMiniGameProgressDots& dots = MakeDots(1);
  // One subscription for the bar and one for the dots row.
  EXPECT_EQ(MiniGameManager::onGameProgress.subscriberCount(), before + 2);
  world->Destroy(bar);
  world->Destroy(dots.gameObject());
  world.Tick();
  EXPECT_EQ(MiniGameManager::onGameProgress.subscriberCount(), before);
  // Nothing is expected of these two raises except that they return: a subscription left behind
  // would call into a destroyed widget here.
  MiniGameManager::onGameBegin.Raise();
  Report(true);
}

}  // namespace
}  // namespace minigames::test
