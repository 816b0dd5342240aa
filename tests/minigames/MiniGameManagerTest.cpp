/*
 * Drives a MiniGameManager frame by frame over a fake scene loader and checks start-up, stored
 * progress, the game order, retention, reloading and objects that fly between games. Tests create
 * the assets and the manager, adjust entries before the first tick, then play until onGameBegin
 * has been raised the expected number of times. Completing the running game is what moves the
 * manager on, and the results are read from its static current game, the stored game number and
 * the scene containers. Because that state is static, it has to be reset whenever a new world
 * takes over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/MiniGameManager.h"
#include "minigames/MiniGameObjectTransition.h"
#include "platform/engine/Transform.h"
#include "tests/minigames/MiniGameFixture.h"

namespace minigames::test {
namespace {

using rv::LogChannel;

class MiniGameManagerTest : public MiniGameFixture {
 protected:
  // Three games a, b, c in that order.
  MiniGameManager& MakeAbc() {
    global = &MakeGlobal({"a", "b", "c"});
    return MakeManager(*global, MakeSelector({"a", "b", "c"}));
  }
  // Dereferences the lookup directly, so `global` must be set and the id must be in its list.
  MetaData& entry(const std::string& id) { return *global->Find(id); }

  MiniGameGlobal* global = nullptr;
};

TEST_F(MiniGameManagerTest, StartUpParksEveryPreloadThenLoadsTheRememberedGame) {
  // Registered before MakeAbc(), because MakeGlobal() adds its default two-frame scene just for
  // ids that have none yet.
  AddScene("c", 8);  // the slowest preload decides when the start-up goes on
  // The stored number is a zero-based index into the order, so 1 stands for game b.
  world->prefs().SetInt(MiniGameManager::kGameNumberKey, 1);
  MiniGameManager& manager = MakeAbc();
  global->globalScene.scenePath = "minigames/shared.json";
  loader->Register("minigames/shared.json", [](rv::World& w) { w.CreateGameObject("Lights"); });

  // At this point a and b are ready after two frames while c still needs more of its eight, so
  // start-up has to be waiting.
  ASSERT_TRUE(TickUntil([&] { return entry("a").isPreloaded() && entry("b").isPreloaded(); }));
  EXPECT_FALSE(IsOn(entry("a")));
  EXPECT_FALSE(IsOn(entry("b")));
  EXPECT_EQ(begins, 0);
  EXPECT_EQ(world.console.Count(LogChannel::Info, "MiniGame Post Load"), 0);

  ASSERT_TRUE(PlayUntilBegins(1));
  EXPECT_EQ(world.console.Count(LogChannel::Info, "MiniGame Pre Load"), 1);
  EXPECT_EQ(world.console.Count(LogChannel::Info, "MiniGame Post Load"), 1);
  EXPECT_EQ(entry("b").sceneObject->name(), "Scene-b");
  EXPECT_FALSE(IsOn(entry("a")));
  EXPECT_TRUE(IsOn(entry("b")));
  EXPECT_FALSE(IsOn(entry("c")));
  EXPECT_EQ(MiniGameManager::currentGame.get(), GameIn(entry("b")));
  EXPECT_EQ(MiniGameManager::currentGameMetaData, &entry("b"));
  EXPECT_EQ(manager.lastLoadedGame, &entry("b"));
  EXPECT_EQ(prefNumber(), 1);
  // The loaded scenes were emptied into their containers and unloaded.
  EXPECT_EQ(entry("b").sceneObject->transform().childCount(), 1u);
  // Extra frames let the unloading finish and also show that the game doesn't begin a second time.
  world.Tick(0.02, 3);
  EXPECT_EQ(world->scenes().size(), 2u);  // the persistent and the main scene
  EXPECT_EQ(CountNamed("Scene-Global"), 1);
  EXPECT_EQ(begins, 1);
}

TEST_F(MiniGameManagerTest, ProgressTypeDecidesWhereALaunchStarts) {
  struct Case {
    ProgressType type;
    int stored;
    const char* expected;
    int storedAfter;
  };
  // The order has indices 0 to 2. A stored 2 selects c when progress is remembered, whereas -1 and
  // 7 fall outside and fall back to a. In the fallback cases the stored number is corrected to 0
  // as well.
  const Case cases[] = {
      {ProgressType::ALWAYS_START_AT_1, 2, "a", 0},
      {ProgressType::REMEMBER_GAME_ID, 2, "c", 2},
      {ProgressType::REMEMBER_GAME_ID, -1, "a", 0},  // after loading an id the order lacks
      {ProgressType::REMEMBER_GAME_ID, 7, "a", 0},   // after the order was shortened
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " stored " + std::to_string(c.stored));
    // The statics may still refer to the previous case's world, which was destroyed at the end of
    // its iteration.
    MiniGameManager::ResetStatics();
    rv::test::TestWorld fresh;
    // Each case has its own world and therefore its own loader; the fixture's AddScene() would
    // register scenes with the wrong one.
    auto& freshLoader = static_cast<FakeSceneLoader&>(
        rv::ISceneLoader::Install(*fresh, std::make_unique<FakeSceneLoader>()));
    fresh->prefs().SetInt(MiniGameManager::kGameNumberKey, c.stored);
    auto& asset = fresh->CreateGameObject("G").AddComponent<MiniGameGlobal>();
    auto& order = fresh->CreateGameObject("S").AddComponent<MiniGameSelector>();
    for (const char* id : {"a", "b", "c"}) {
      asset.list.push_back({});
      asset.list.back().id = id;
      asset.list.back().scene.scenePath = PathOf(id);
      order.gameOrder.push_back({id});
      freshLoader.Register(PathOf(id), [id](rv::World& w) {
        w.CreateGameObject(std::string("Root-") + id).AddComponent<MiniGame>();
      });
    }
    asset.progressType = c.type;
    auto& manager = fresh->CreateGameObject("M").AddComponent<MiniGameManager>();
    // The assets are assigned before the first tick, which is when the manager starts to use them.
    manager.global = asset;
    manager.selector = order;
    fresh.Tick(0.02, 10);
    ASSERT_NE(MiniGameManager::currentGameMetaData, nullptr);
    EXPECT_EQ(MiniGameManager::currentGameMetaData->id, c.expected);
    EXPECT_EQ(fresh->prefs().GetInt(MiniGameManager::kGameNumberKey, 0), c.storedAfter);
    EXPECT_EQ(fresh.console.Count(LogChannel::Error), 0);
  }
}

TEST_F(MiniGameManagerTest, UnknownProgressTypeIsReportedAndLoadsNothing) {
  MakeAbc();
  // A value outside the known progress types; the error prints it as a number.
  global->progressType = static_cast<ProgressType>(5);
  world.Tick(0.02, 10);
  EXPECT_EQ(world.console.Count(LogChannel::Error, "Unknown MiniGame Progression type '5'"), 1);
  EXPECT_EQ(begins, 0);
}

TEST_F(MiniGameManagerTest, CompletionsWalkTheOrderAndTheLastWrapsToTheFirstAfterAReload) {
  MakeAbc();
  ASSERT_TRUE(PlayUntilBegins(1));
  GameIn(entry("a"))->SendComplete();
  ASSERT_TRUE(PlayUntilBegins(2));
  EXPECT_EQ(MiniGameManager::currentGameMetaData->id, "b");
  EXPECT_EQ(prefNumber(), 1);
  GameIn(entry("b"))->SendComplete();
  ASSERT_TRUE(PlayUntilBegins(3));
  EXPECT_EQ(MiniGameManager::currentGameMetaData->id, "c");

  std::vector<int> numberAtReloadRequests;
  // Records the stored number at the moment of each scene request, to prove the wrap to 0 is saved
  // before the reload starts and not after it.
  loader->onRequest = [&](const std::string&) { numberAtReloadRequests.push_back(prefNumber()); };
  // Kept to see the old container die: the reference turns false when its object is destroyed.
  const rv::Ref<rv::GameObject> oldA = entry("a").sceneObject;
  GameIn(entry("c"))->SendComplete();
  // Checked without a tick in between, so the wrap from index 2 to 0 has to be stored while the
  // completion is being handled.
  EXPECT_EQ(prefNumber(), 0);
  ASSERT_TRUE(PlayUntilBegins(4));
  EXPECT_EQ(numberAtReloadRequests, (std::vector<int>{0, 0, 0}));  // every entry reloads
  EXPECT_EQ(MiniGameManager::currentGameMetaData->id, "a");
  EXPECT_FALSE(oldA);
  EXPECT_TRUE(IsOn(entry("a")));
  EXPECT_FALSE(IsOn(entry("c")));
  // A sum of three, with every game preloaded again, means the reload left no old container
  // behind.
  EXPECT_EQ(CountNamed("Scene-a") + CountNamed("Scene-b") + CountNamed("Scene-c"), 3);
}

TEST_F(MiniGameManagerTest, ReportsAreReBroadcastWithTheSameRecordAndWaitHoldsTheGame) {
  MakeAbc();
  entry("a").endGameBehaviour = EndGameBehaviour::WAIT;
  ASSERT_TRUE(PlayUntilBegins(1));
  // Addresses are kept instead of copies, because the manager has to pass on the very record the
  // game sent, so that listeners share one object.
  std::vector<const EventContext*> progress, fails, completes;
  auto p =
      MiniGameManager::onGameProgress.Subscribe([&](EventContext& c) { progress.push_back(&c); });
  auto f = MiniGameManager::onGameFail.Subscribe([&](EventContext& c) { fails.push_back(&c); });
  auto d =
      MiniGameManager::onGameComplete.Subscribe([&](EventContext& c) { completes.push_back(&c); });
  MiniGame& game = *GameIn(entry("a"));
  EventContext record(0.5f);
  game.SendProgress(record);
  game.SendFail(record);
  // The completion is still broadcast although the same game has already reported a failure.
  game.SendComplete(record);
  EXPECT_EQ(progress, (std::vector<const EventContext*>{&record}));
  EXPECT_EQ(fails, (std::vector<const EventContext*>{&record}));
  EXPECT_EQ(completes, (std::vector<const EventContext*>{&record}));
  world.Tick(0.02, 10);
  EXPECT_EQ(MiniGameManager::currentGameMetaData->id, "a");  // WAIT: nothing moves on
  EXPECT_EQ(world.console.Count(LogChannel::Info, "Game Complete"), 1);
  EXPECT_EQ(world.console.Count(LogChannel::Info, "Moving to next game"), 0);
}

TEST_F(MiniGameManagerTest, RetainOneKeepsThePreviousGameUntilTheNextButOneComesIn) {
  MakeAbc();
  // Set for all entries before the first tick. With one game retained, b coming in leaves a on,
  // and c coming in switches a off while b stays.
  for (auto& e : global->list) e.sceneRetentionMode = SceneRetentionMode::RETAIN_ONE;
  ASSERT_TRUE(PlayUntilBegins(1));
  GameIn(entry("a"))->SendComplete();
  ASSERT_TRUE(PlayUntilBegins(2));
  EXPECT_TRUE(IsOn(entry("a")));
  EXPECT_TRUE(IsOn(entry("b")));
  GameIn(entry("b"))->SendComplete();
  ASSERT_TRUE(PlayUntilBegins(3));
  EXPECT_FALSE(IsOn(entry("a")));
  EXPECT_TRUE(entry("a").isPreloaded());  // released by switching off: it preloads
  EXPECT_TRUE(IsOn(entry("b")));
  EXPECT_TRUE(IsOn(entry("c")));
}

TEST_F(MiniGameManagerTest, ReleasedGamesThatDoNotPreloadAreDestroyed) {
  MakeAbc();
  entry("a").preloadScene = false;
  ASSERT_TRUE(PlayUntilBegins(1));  // a preloads its own scene on the first load
  // The entry drops its reference on release, so a separate one is needed to see whether the
  // container was really destroyed.
  const rv::Ref<rv::GameObject> containerA = entry("a").sceneObject;
  ASSERT_TRUE(containerA);
  GameIn(entry("a"))->SendComplete();
  ASSERT_TRUE(PlayUntilBegins(2));
  // Destruction takes effect at the end of a frame, hence one more tick before the check.
  world.Tick();
  EXPECT_FALSE(containerA);
  EXPECT_FALSE(entry("a").isPreloaded());
}

TEST_F(MiniGameManagerTest, NoPreloadsStartAtOnceAndTheFirstLoadPreloadsItsOwnScene) {
  MakeAbc();
  for (auto& e : global->list) e.preloadScene = false;
  // With nothing to wait for, a single frame has to finish the preload stage and request the first
  // game's scene.
  world.Tick();
  EXPECT_EQ(world.console.Count(LogChannel::Info, "MiniGame Post Load"), 1);
  // Just a is requested; b and c stay unloaded until they are needed.
  EXPECT_EQ(loader->requested, (std::vector<std::string>{PathOf("a")}));
  ASSERT_TRUE(PlayUntilBegins(1));
  EXPECT_TRUE(IsOn(entry("a")));
  EXPECT_FALSE(entry("b").isPreloaded());
}

TEST_F(MiniGameManagerTest, AnIdMissingFromTheListLogsAndLoadsNothing) {
  MiniGameManager& manager = MakeAbc();
  ASSERT_TRUE(PlayUntilBegins(1));
  world.console.Clear();
  manager.LoadMiniGame("zebra");
  world.Tick(0.02, 5);
  EXPECT_EQ(world.console.Count(LogChannel::Error, "No mini-game with id 'zebra'"), 1);
  // A failed lookup leaves the running game in place.
  EXPECT_EQ(MiniGameManager::currentGameMetaData->id, "a");
  EXPECT_EQ(begins, 1);
}

TEST_F(MiniGameManagerTest, AGameOutsideTheOrderStoresMinusOneAndTheNextLaunchStartsAtTheFirst) {
  // The list knows "extra" but the order doesn't, so it can be loaded by id yet has no index to
  // store.
  global = &MakeGlobal({"a", "b", "extra"});
  MiniGameManager& manager = MakeManager(*global, MakeSelector({"a", "b"}));
  ASSERT_TRUE(PlayUntilBegins(1));
  manager.LoadMiniGame("extra");
  ASSERT_TRUE(PlayUntilBegins(2));
  EXPECT_EQ(prefNumber(), -1);
  // From -1 the following game is the first of the order, so a begins and 0 is stored.
  GameIn(entry("extra"))->SendComplete();
  ASSERT_TRUE(PlayUntilBegins(3));
  EXPECT_EQ(MiniGameManager::currentGameMetaData->id, "a");
  EXPECT_EQ(prefNumber(), 0);
}

TEST_F(MiniGameManagerTest, AGameLoadedAgainWithoutAReloadReportsOnceAndSkipsNothing) {
  global = &MakeGlobal({"a", "b"});
  // Game a stands at indices 0 and 2. Loading it by id takes index 0, which is why its completion
  // leads to b with 1 stored; from index 2 it would wrap to a instead.
  MiniGameManager& manager = MakeManager(*global, MakeSelector({"a", "b", "a"}));
  ASSERT_TRUE(PlayUntilBegins(1));
  GameIn(entry("a"))->SendComplete();
  ASSERT_TRUE(PlayUntilBegins(2));
  manager.LoadMiniGame("a");
  ASSERT_TRUE(PlayUntilBegins(3));
  int completes = 0;
  // This is the second time the same MiniGame object is in play. If the manager listened to it
  // twice, one completion would be broadcast twice and could advance the order twice.
  auto counter = MiniGameManager::onGameComplete.Subscribe([&](EventContext&) { ++completes; });
  GameIn(entry("a"))->SendComplete();
  ASSERT_TRUE(PlayUntilBegins(4));
  // Leaves time for an unwanted further load to show up in the counts below.
  world.Tick(0.02, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(begins, 4);
  EXPECT_EQ(MiniGameManager::currentGameMetaData->id, "b");
  EXPECT_EQ(prefNumber(), 1);
}

TEST_F(MiniGameManagerTest, ReloadKeepsOneContainerPerKeptGameAndParksIt) {
  MakeAbc();
  // Exempts c from the reload that follows the wrap, so its container has to survive as the same
  // object, be switched off and not be duplicated.
  entry("c").reloadScene = false;
  ASSERT_TRUE(PlayUntilBegins(1));
  GameIn(entry("a"))->SendComplete();
  ASSERT_TRUE(PlayUntilBegins(2));
  GameIn(entry("b"))->SendComplete();
  ASSERT_TRUE(PlayUntilBegins(3));
  const rv::Ref<rv::GameObject> keptC = entry("c").sceneObject;
  GameIn(entry("c"))->SendComplete();
  ASSERT_TRUE(PlayUntilBegins(4));
  world.Tick(0.02, 5);
  EXPECT_EQ(entry("c").sceneObject, keptC);
  EXPECT_EQ(CountNamed("Scene-c"), 1);
  EXPECT_FALSE(IsOn(entry("c")));
  EXPECT_TRUE(IsOn(entry("a")));
}

// Scenes for the transition tests: game a holds a cup and a lid that fly into game b; b holds
// the cup's match below its root and no lid.
class TransitionTest : public MiniGameManagerTest {
 protected:
  // The scenes are registered before MakeGlobal(), which would otherwise supply plain ones. Both
  // objects start at x = 0 and the cup's match lies at x = 10 with twice the scale. Their target
  // paths begin with Root-a, yet the cup is matched with Root-b/Cup, so the lookup does not depend
  // on the name of the root.
  TransitionTest() {
    AddScene("a", 2, [](rv::World& w, rv::GameObject& root) {
      for (const char* name : {"Cup", "Lid"}) {
        rv::GameObject& object = w.CreateGameObject(name, &root.transform());
        object.transform().SetPosition({0, 0, 0});
        object.AddComponent<MiniGameObjectTransition>().targetObject =
            std::string("Root-a/") + name;
      }
    });
    AddScene("b", 2, [](rv::World& w, rv::GameObject& root) {
      rv::GameObject& cup = w.CreateGameObject("Cup", &root.transform());
      cup.transform().SetPosition({10, 0, 0});
      cup.transform().SetLocalScale({2, 2, 2});
    });
    global = &MakeGlobal({"a", "b"});
    manager = &MakeManager(*global, MakeSelector({"a", "b"}));
  }

  MiniGameManager* manager = nullptr;
};

TEST_F(TransitionTest, AnObjectWithoutTargetIsDroppedWithItsErrorAndTheOthersFly) {
  ASSERT_TRUE(PlayUntilBegins(1));
  EXPECT_EQ(manager->objectTransitions.size(), 2u);
  EXPECT_EQ(world.console.Count(LogChannel::Info, "MiniGame saved 2 transition objects"), 1);
  // The cup was created before the lid and is therefore first. A reference is held because the
  // list changes and the cup is destroyed on arrival.
  const rv::Ref<MiniGameObjectTransition> cup = manager->objectTransitions[0];
  // The match is looked up while b is still parked, so that its hiding and reappearing can be
  // followed.
  rv::Transform* targetTransform = entry("b").sceneObject->transform().Find("Root-b/Cup");
  ASSERT_NE(targetTransform, nullptr);
  rv::GameObject* target = &targetTransform->gameObject();

  GameIn(entry("a"))->SendComplete();
  // Being moved under b's container marks the point at which the cup has been handed over to the
  // new game.
  ASSERT_TRUE(TickUntil(
      [&] { return cup && cup->transform().parent() == &entry("b").sceneObject->transform(); }));
  EXPECT_EQ(world.console.Count(LogChannel::Error,
                                "Can't find target transition object @ new scene => Root-a/Lid"),
            1);
  EXPECT_EQ(world.console.Count(LogChannel::Info, "Playing transition Cup => Cup"), 1);
  EXPECT_EQ(manager->objectTransitions.size(), 1u);
  // The match stays hidden during the flight so that two cups aren't visible at once.
  EXPECT_FALSE(target->activeSelf());
  EXPECT_EQ(begins, 1);  // b waits for the flight

  world.Tick(0.25);  // half of the 0.5 s flight
  // Just the open range between 0 and 10 is checked, which leaves the easing of the flight free to
  // change.
  const float x = cup->transform().position().x;
  EXPECT_GT(x, 0.0f);
  EXPECT_LT(x, 10.0f);

  // Sixty frames of 0.02 s are 1.2 s, ample for the rest of the half-second flight.
  ASSERT_TRUE(PlayUntilBegins(2, 60));
  EXPECT_FALSE(cup);
  EXPECT_TRUE(target->activeSelf());
  // The dropped lid stays where it was moved and is saved again for the next game.
  ASSERT_EQ(manager->objectTransitions.size(), 1u);
  EXPECT_EQ(manager->objectTransitions[0]->gameObject().name(), "Lid");
}

TEST_F(TransitionTest, AFlightWhoseObjectIsDestroyedElsewhereDoesNotStallTheLoad) {
  ASSERT_TRUE(PlayUntilBegins(1));
  const rv::Ref<MiniGameObjectTransition> cup = manager->objectTransitions[0];
  // Five seconds is far longer than the ten frames (0.2 s) allowed below, so b can begin in time
  // just by noticing that the cup is gone.
  for (auto& transition : manager->objectTransitions) transition->transitionTime = 5.0f;
  GameIn(entry("a"))->SendComplete();
  ASSERT_TRUE(
      TickUntil([&] { return cup->transform().parent() == &entry("b").sceneObject->transform(); }));
  world.Tick();
  world->Destroy(cup->gameObject());
  ASSERT_TRUE(PlayUntilBegins(2, 10));
  rv::Transform* target = entry("b").sceneObject->transform().Find("Root-b/Cup");
  ASSERT_NE(target, nullptr);
  // The match must be shown even though the flight never arrived, or the new game would lack its
  // cup.
  EXPECT_TRUE(target->gameObject().activeSelf());
}

TEST_F(TransitionTest, RegisteredObjectsFlyAfterTheirDelayOfRealTime) {
  ASSERT_TRUE(PlayUntilBegins(1));
  // Removes the cup and the lid saved from scene a, leaving the coin as the sole flight.
  manager->objectTransitions.clear();
  rv::GameObject& coin = world->CreateGameObject("Coin", &entry("a").sceneObject->transform());
  manager->RegisterTransitionObject(coin, "Root-a/Cup", 0.2f, 1.0f);
  // Stops the game clock; the hand-over and the delay have to progress regardless.
  world->time().SetTimeScale(0.0f);
  GameIn(entry("a"))->SendComplete();
  ASSERT_TRUE(
      TickUntil([&] { return coin.transform().parent() == &entry("b").sceneObject->transform(); }));
  // Half a second is less than the 1.0 given at registration, so b must still be waiting. With the
  // 0.6 s below the total is 1.1 s.
  world.Tick(0.5, 1);
  EXPECT_EQ(begins, 1);
  world->time().SetTimeScale(1.0f);
  world.Tick(0.6, 1);  // the delay is over
  ASSERT_TRUE(PlayUntilBegins(2, 30));
}

}  // namespace
}  // namespace minigames::test
