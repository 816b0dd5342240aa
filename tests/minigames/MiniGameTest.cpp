/*
 * Checks how a MiniGame reports progress, failure and completion and when it begins, alone or
 * under a manager, and then covers the example game and the dummy objects. A Recorder subscribes
 * to a game's three report events, and tests send reports and compare what arrived. Whether a game
 * counts as managed depends on the static MiniGameManager::instance, which tests set by hand
 * before creating the objects concerned. The fixture's own game exists in every test and takes
 * part in each tick, so counts across the world may include it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/ExampleMinigame.h"
#include "minigames/MiniGame.h"
#include "minigames/MiniGameDummyObject.h"
#include "minigames/MiniGameGlobal.h"
#include "minigames/MiniGameManager.h"
#include "platform/engine/UiImage.h"
#include "tests/minigames/MiniGameFixture.h"

namespace minigames::test {
namespace {

// Copies every record, so values can be examined after the send has returned. The handlers capture
// `this`, so a Recorder has to stay where it was constructed.
struct Recorder {
  explicit Recorder(MiniGame& game)
      : progress(game.onProgress.Subscribe([this](EventContext& c) { progressed.push_back(c); })),
        complete(game.onComplete.Subscribe([this](EventContext& c) { completed.push_back(c); })),
        fail(game.onFail.Subscribe([this](EventContext& c) { failed.push_back(c); })) {}
  std::vector<EventContext> progressed, completed, failed;
  // Declared after the vectors, so the subscriptions are destroyed first and no handler can reach
  // a vector that is gone.
  rv::Subscription progress, complete, fail;
};

// Compares all four fields, so a value that lands in the wrong one is caught too.
void ExpectRecord(const EventContext& c, float f, int i, const std::string& s, bool b) {
  EXPECT_FLOAT_EQ(c.floatValue, f);
  EXPECT_EQ(c.intValue, i);
  EXPECT_EQ(c.stringValue, s);
  EXPECT_EQ(c.boolValue, b);
}

class MiniGameTest : public MiniGameFixture {
 protected:
  // Initialised after the base fixture's constructor, so the world exists and the statics have
  // been reset.
  MiniGame& game = world->CreateGameObject("Game").AddComponent<MiniGame>();
};

TEST_F(MiniGameTest, EachReportKindFillsOnlyItsOwnField) {
  Recorder record(game);
  game.SendProgress(true);
  game.SendProgress(2.5f);
  game.SendProgress(7);
  // A string literal converts to bool more readily than to std::string, so this would arrive as
  // `true` without an overload of its own for text.
  game.SendProgress("seven");
  ASSERT_EQ(record.progressed.size(), 4u);
  ExpectRecord(record.progressed[0], 0, 0, "", true);
  ExpectRecord(record.progressed[1], 2.5f, 0, "", false);
  ExpectRecord(record.progressed[2], 0, 7, "", false);
  ExpectRecord(record.progressed[3], 0, 0, "seven", false);
  EXPECT_FALSE(game.isGameFinished());  // progress never finishes

  game.SendFail(3);
  EXPECT_TRUE(game.isGameFinished());
  // Completions are delivered after a failure and also when repeated: the game itself doesn't
  // filter later reports.
  game.SendComplete();
  game.SendComplete();
  ASSERT_EQ(record.completed.size(), 2u);
  ExpectRecord(record.completed[0], 0, 0, "", false);
  ExpectRecord(record.failed.at(0), 0, 3, "", false);
  EXPECT_TRUE(game.isGameFinished());
}

TEST_F(MiniGameTest, ARecordPassedInIsDeliveredItself) {
  EventContext record(1.0f);
  std::vector<EventContext*> seen;
  auto p = game.onProgress.Subscribe([&](EventContext& c) { seen.push_back(&c); });
  auto d = game.onComplete.Subscribe([&](EventContext& c) { seen.push_back(&c); });
  game.SendProgress(record);
  game.SendComplete(record);
  EXPECT_EQ(seen, (std::vector<EventContext*>{&record, &record}));
}

TEST_F(MiniGameTest, DelayedReportsWaitRealTimeEvenWithTheGameClockStopped) {
  Recorder record(game);
  world->time().SetTimeScale(0.0f);
  game.SendCompleteDelayed(2.0f, 5);
  game.SendFailDelayed(1.0f);
  game.SendComplete();  // a direct report cancels nothing
  // After 1.5 s of real time the failure due at 1.0 s has arrived, while the single completion is
  // the direct one; the delayed completion is due at 2.0 s, after the next half second.
  world.Tick(0.5, 3);
  EXPECT_EQ(record.failed.size(), 1u);
  EXPECT_EQ(record.completed.size(), 1u);
  world.Tick(0.5, 1);
  ASSERT_EQ(record.completed.size(), 2u);
  ExpectRecord(record.completed[1], 0, 5, "", false);
}

TEST_F(MiniGameTest, AGameOnItsOwnBeginsOnItsFirstFrameAndUnderAManagerWaits) {
  int begun = 0;
  auto s = game.onBegin.Subscribe([&] { ++begun; });
  world.Tick();
  EXPECT_EQ(begun, 1);

  // Has to be set before the managed game is created and ticked. The fixture's destructor resets
  // it.
  MiniGameManager::instance = &world->CreateGameObject("M").AddComponent<MiniGameManager>();
  MiniGame& managed = world->CreateGameObject("Managed").AddComponent<MiniGame>();
  int managedBegun = 0;
  auto m = managed.onBegin.Subscribe([&] { ++managedBegun; });
  world.Tick(0.02, 3);
  EXPECT_EQ(managedBegun, 0);
}

TEST_F(MiniGameTest, AGameOnItsOwnLoadsTheGlobalSceneBeforeItBegins) {
  MiniGameGlobal& global = MakeGlobal({});
  global.globalScene.scenePath = "minigames/shared.json";
  loader->Register(
      "minigames/shared.json", [](rv::World& w) { w.CreateGameObject("Lights"); }, 3);
  MiniGame& alone = world->CreateGameObject("Alone").AddComponent<MiniGame>();
  // Stays at -1 if the game never begins, which keeps that case apart from beginning without the
  // shared scene.
  int sawGlobal = -1;
  auto s = alone.onBegin.Subscribe([&] { sawGlobal = CountNamed("Scene-Global"); });
  world.Tick(0.02, 10);
  EXPECT_GE(sawGlobal, 1);  // the fixture's game, also alone, prepares its own
  EXPECT_EQ(world.console.Count(rv::LogChannel::Info, "Loading Global Scene"), 0);  // no manager
}

TEST_F(MiniGameTest, ASecondGlobalAssetIsRefused) {
  MiniGameGlobal& first = MakeGlobal({});
  MakeGlobal({});
  EXPECT_EQ(MiniGameGlobal::instance.get(), &first);
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error,
                                "There is more than one MiniGameList in the project!"),
            1);
}

TEST_F(MiniGameTest, TheExampleCountsQuarterStepsAndHidesItsUiWhenItEnds) {
  rv::GameObject& object = world->CreateGameObject("Example");
  object.SetActive(false);  // fields are set before creation, as the loader does
  auto& example = object.AddComponent<ExampleMinigame>();
  rv::GameObject& ui = world->CreateGameObject("Ui");
  example.ui = ui;
  example.readyIndicator = world->CreateGameObject("Ready").AddComponent<rv::UiImage>();
  object.SetActive(true);
  Recorder record(example);
  // Raised directly, so the indicator is checked without waiting for a frame.
  example.onBegin.Raise();
  EXPECT_EQ(example.readyIndicator->color, (rv::Color{0, 1, 0, 1}));
  for (int i = 0; i < 5; ++i) example.OnClickProgress();
  ASSERT_EQ(record.progressed.size(), 5u);
  EXPECT_FLOAT_EQ(record.progressed[3].floatValue, 1.0f);
  // Five steps of 0.25 give 1.25: progress isn't capped at 1, and passing 1 neither ends the game
  // nor hides its UI.
  EXPECT_FLOAT_EQ(record.progressed[4].floatValue, 1.25f);
  EXPECT_TRUE(ui.activeSelf());
  example.OnClickFail();
  EXPECT_EQ(record.failed.size(), 1u);
  EXPECT_FALSE(ui.activeSelf());
}

TEST_F(MiniGameTest, DummyObjectsDestroyOrActivateTheirTargets) {
  struct Case {
    bool withManager;
    bool parentDestroys;
    bool expectActive;
  };
  // The hidden object stays off in one case alone, with a manager present and a destroying dummy
  // above the activator. Without a manager the same parent doesn't stop the activation.
  for (const Case c : {Case{false, true, true}, Case{true, true, false}, Case{true, false, true}}) {
    SCOPED_TRACE(std::string(c.withManager ? "manager" : "alone") +
                 (c.parentDestroys ? ", under a destroying dummy" : ""));
    MiniGameManager::instance = nullptr;
    if (c.withManager) {
      MiniGameManager::instance = &world->CreateGameObject("M").AddComponent<MiniGameManager>();
    }
    rv::GameObject& parent = world->CreateGameObject("Parent");
    rv::GameObject& hidden = world->CreateGameObject("Hidden");
    hidden.SetActive(false);
    if (c.parentDestroys) {
      // Switched off first so that the dummy wakes with its target already set; the child below
      // follows the same order.
      parent.SetActive(false);
      auto& destroyer = parent.AddComponent<MiniGameDummyObject>();
      destroyer.target = world->CreateGameObject("EditorOnly");
      const rv::Ref<rv::GameObject> editorOnly = destroyer.target;
      parent.SetActive(true);
      // The destroyed target disappears at the end of the frame, not during activation.
      world.Tick();
      EXPECT_FALSE(editorOnly);
    }
    rv::GameObject& child = world->CreateGameObject("Child", &parent.transform());
    child.SetActive(false);
    auto& activator = child.AddComponent<MiniGameDummyObject>();
    activator.behaviour = MiniGameDummyObject::Behaviour::ACTIVATE_ON_AWAKE;
    activator.target = hidden;
    child.SetActive(true);
    // No tick is needed, because the activator acts while SetActive(true) is running.
    EXPECT_EQ(hidden.activeSelf(), c.expectActive);
  }
}

}  // namespace
}  // namespace minigames::test
