/*
 * Tests switching between sub-scenes with SimpleSceneManager and putting objects back with
 * SimpleTransformReset. For the switcher, Entry builds a root with an optional screen, Manager
 * collects the entries, and SetScene is then judged by which roots are active, which screens were
 * told to show or hide, and what lastLoadedScene holds. The camera test steps the clock by hand
 * and compares the pose after each frame. The reset tests let a first tick save the poses, move
 * the objects about, and expect the saved local pose back even if the parent has been destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "game/flow/ISubSceneScreen.h"
#include "game/flow/SimpleSceneManager.h"
#include "game/flow/SimpleTransformReset.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// Records what the switcher asks of it, in order.
class RecordingScreen final : public rv::Component, public ISubSceneScreen {
 public:
  void ShowScreen() override { calls.push_back("show " + gameObject().name()); }
  void HideScreen() override { calls.push_back("hide " + gameObject().name()); }
  // Shared by all screens, so the order of calls across different screens is kept. It outlives a
  // test and has to be cleared at the start of each one.
  static std::vector<std::string> calls;
};
std::vector<std::string> RecordingScreen::calls;

class SceneSwitchTest : public ::testing::Test {
 protected:
  SceneSwitchTest() { RecordingScreen::calls.clear(); }

  // A sub-scene root, with a screen object (and optionally a camera) below it.
  SimpleSceneManager::Scene Entry(const std::string& id, const std::string& root,
                                  bool withScreen = true) {
    rv::GameObject& object = w->CreateGameObject(root);
    // Without a screen the third member stays null, and the switcher has to cope with that.
    SimpleSceneManager::Scene entry{id, rv::Ref<rv::GameObject>(object), nullptr};
    if (withScreen) {
      rv::GameObject& screen = w->CreateGameObject(root + " screen", &object.transform());
      screen.AddComponent<RecordingScreen>();
      entry.uiScreen = rv::Ref<rv::GameObject>(screen);
    }
    return entry;
  }
  SimpleSceneManager& Manager(std::vector<SimpleSceneManager::Scene> scenes) {
    auto& manager = w->CreateGameObject("Scenes").AddComponent<SimpleSceneManager>();
    // Set before the first tick, so that no sub-scene is chosen unless a test asks for one. The
    // roots remain active until the first switch.
    manager.useInitialScene = false;
    manager.scenes = std::move(scenes);
    return manager;
  }
  // Reads each root's own flag, in the order of the entries.
  static std::vector<bool> Active(const SimpleSceneManager& manager) {
    std::vector<bool> active;
    for (const auto& entry : manager.scenes) active.push_back(entry.scene->activeSelf());
    return active;
  }
  static std::string LastRoot(const SimpleSceneManager& manager) {
    return manager.lastLoadedScene ? manager.lastLoadedScene->scene->name() : "none";
  }

  rv::test::TestWorld w;
};

TEST_F(SceneSwitchTest, SelectingActivatesEveryEntryWithTheIdAndSwapsTheScreens) {
  auto& manager = Manager({Entry("menu", "Menu"), Entry("shop", "Shop"), Entry("menu", "Menu 2")});
  manager.useInitialScene = true;
  manager.initialSceneID = "shop";
  std::vector<std::string> order;
  const auto loaded = manager.onLoadScene.Subscribe([&](const std::string& id) {
    order.push_back("event " + id + ", last " + LastRoot(manager));
  });
  // The initial sub-scene is selected during this first frame.
  w.Tick();
  EXPECT_EQ(Active(manager), (std::vector<bool>{false, true, false})) << "the initial sub-scene";

  struct Step {
    const char* id;
    std::vector<bool> active;
    std::vector<std::string> screenCalls;
    const char* lastRoot;
  };
  // Two entries share the id menu: both roots become active, but the first match alone supplies
  // the screen and lastLoadedScene. Selecting menu again hides and shows its screen once more.
  // After the unknown id Shop nothing counts as loaded, so the last step has no screen to hide.
  const Step steps[] = {
      {"menu", {true, false, true}, {"hide Shop screen", "show Menu screen"}, "Menu"},
      {"menu", {true, false, true}, {"hide Menu screen", "show Menu screen"}, "Menu"},
      {"Shop", {false, false, false}, {"hide Menu screen"}, "none"},  // ids are case-sensitive
      {"shop", {false, true, false}, {"show Shop screen"}, "Shop"},
  };
  for (const Step& step : steps) {
    // Forgets the calls of the step before, and those of the initial selection for the first step.
    RecordingScreen::calls.clear();
    order.clear();
    int callbacks = 0;
    manager.SetScene(step.id, [&] {
      ++callbacks;
      order.push_back("callback");
    });
    EXPECT_EQ(Active(manager), step.active) << step.id;
    EXPECT_EQ(RecordingScreen::calls, step.screenCalls) << step.id;
    EXPECT_EQ(LastRoot(manager), step.lastRoot) << step.id;
    EXPECT_EQ(callbacks, 1) << step.id;
    // One event and one callback, even for the id without a match; an ASSERT because order[1] is
    // read next.
    ASSERT_EQ(order.size(), 2u) << step.id;
    EXPECT_EQ(order[1], "callback") << "the callback comes after the event";
  }

  manager.HideAllScenes();
  EXPECT_EQ(Active(manager), (std::vector<bool>{false, false, false}));
}

TEST_F(SceneSwitchTest, AnUnknownIdHidesEverythingAndLeavesNoStaleScreenBehind) {
  auto& manager = Manager({Entry("menu", "Menu"), Entry("shop", "Shop")});
  manager.useCameraTransitions = false;
  manager.SetScene("menu");
  RecordingScreen::calls.clear();

  std::vector<std::string> events;
  const auto loaded =
      manager.onLoadScene.Subscribe([&](const std::string& id) { events.push_back(id); });
  bool called = false;
  // An id without a match still runs the whole switch: roots off, old screen hidden, event raised
  // and callback called.
  manager.SetScene("missing", [&] { called = true; });
  EXPECT_EQ(Active(manager), (std::vector<bool>{false, false}));
  EXPECT_EQ(RecordingScreen::calls, std::vector<std::string>{"hide Menu screen"});
  EXPECT_EQ(events, std::vector<std::string>{"missing"});
  EXPECT_TRUE(called);
  EXPECT_FALSE(manager.lastLoadedScene);

  // The menu's screen is not hidden a second time by the next switch.
  RecordingScreen::calls.clear();
  manager.SetScene("shop");
  EXPECT_EQ(RecordingScreen::calls, std::vector<std::string>{"show Shop screen"});
}

TEST_F(SceneSwitchTest, AHandlerThatSwitchesAgainHasTheLastWord) {
  auto& manager = Manager({Entry("menu", "Menu"), Entry("shop", "Shop")});
  // Redirects once only, so the later switch to menu goes through.
  bool redirect = true;
  const auto loaded = manager.onLoadScene.Subscribe([&](const std::string& id) {
    if (id == "menu" && redirect) {
      redirect = false;
      // Runs inside the event of the outer SetScene, which resumes afterwards. The outer call must
      // not write its own result over the inner one, or menu would be recorded while shop is
      // active.
      manager.SetScene("shop");
    }
  });
  manager.SetScene("menu");
  EXPECT_EQ(Active(manager), (std::vector<bool>{false, true}));
  EXPECT_EQ(LastRoot(manager), "Shop");

  RecordingScreen::calls.clear();
  manager.SetScene("menu");
  // Hiding the Shop screen proves that the inner switch was the one remembered.
  EXPECT_EQ(RecordingScreen::calls,
            (std::vector<std::string>{"hide Shop screen", "show Menu screen"}));
}

TEST_F(SceneSwitchTest, ReselectingFliesTheCameraOntoItsPoseInHalfASecondOfGameTime) {
  auto menu = Entry("menu", "Menu", false);
  auto shop = Entry("shop", "Shop", false);
  auto& camera =
      w->CreateGameObject("Menu camera", &menu.scene->transform()).AddComponent<rv::Camera>();
  auto& shopCamera =
      w->CreateGameObject("Shop camera", &shop.scene->transform()).AddComponent<rv::Camera>();
  const glm::vec3 target{0, 5, -10};
  const glm::quat targetRotation = rv::QuatFromEuler({20, 0, 0});
  camera.transform().SetPosition(target);
  camera.transform().SetRotation(targetRotation);
  shopCamera.transform().SetPosition({50, 0, 0});
  auto& manager = Manager({menu, shop});
  manager.SetScene("menu");

  // Another sub-scene's camera is not found once its root is inactive: no flight.
  manager.SetScene("shop");
  // 0.6 seconds, longer than a flight would take, so a camera that was going to move would have
  // done so.
  w.Tick(0.1, 6);
  EXPECT_EQ(shopCamera.transform().position(), glm::vec3(50, 0, 0));

  manager.SetScene("menu");
  // The first call comes from shop and makes menu the current sub-scene; this one selects it again
  // and starts the flight.
  manager.SetScene("menu");
  // Knocked off its pose at once: each frame takes it the progress of the way back.
  camera.transform().SetPosition(target + glm::vec3(10, 0, 0));
  camera.transform().SetRotation(rv::QuatFromEuler({0, 90, 0}));
  // Each frame moves the camera from where it is now, not from where it started, by the elapsed
  // share of the half second. The shares are 0.2, 0.4, 0.6, 0.8 and 1, so 10 becomes 10 * 0.8 = 8,
  // then 8 * 0.6 = 4.8, 4.8 * 0.4 = 1.92, 1.92 * 0.2 = 0.384 and finally 0.
  const float expectedOffsets[] = {8.0f, 4.8f, 1.92f, 0.384f, 0.0f};
  for (float offset : expectedOffsets) {
    w.Tick(0.1);
    EXPECT_NEAR(camera.transform().position().x, offset, 1e-4f);
  }
  EXPECT_NEAR(glm::distance(camera.transform().position(), target), 0.0f, 1e-5f);
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(camera.transform().rotation(), targetRotation)), 1.0f, 1e-5f);

  // Game time: a paused clock holds the flight.
  w->time().SetTimeScale(0.0f);
  manager.SetScene("menu");
  camera.transform().SetPosition(target + glm::vec3(10, 0, 0));
  // Five frames of 0.1 would complete the flight on an unscaled clock; here the camera stays at
  // 10.
  w.Tick(0.1, 5);
  EXPECT_NEAR(camera.transform().position().x, 10.0f, 1e-4f);
  w->time().SetTimeScale(1.0f);
  w.Tick(0.1, 6);
  EXPECT_NEAR(glm::distance(camera.transform().position(), target), 0.0f, 1e-5f);
}

TEST_F(SceneSwitchTest, ResetPutsObjectsBackUnderTheirParentOrTheSceneRootWhenItIsGone) {
  auto& parent = w->CreateGameObject("Parent");
  parent.transform().SetPosition({10, 0, 0});
  auto& keeper = w->CreateGameObject("Keeper", &parent.transform());
  auto& orphan = w->CreateGameObject("Orphan", &parent.transform());
  auto& rootObject = w->CreateGameObject("Root object");
  for (rv::GameObject* object : {&keeper, &orphan, &rootObject}) {
    object->transform().SetLocalPosition({1, 2, 3});
    object->transform().SetLocalRotation(rv::QuatFromEuler({0, 30, 0}));
    object->AddComponent<SimpleTransformReset>();
  }
  // The component has not had its first frame, so the call must leave the object alone and not
  // apply an empty pose.
  keeper.GetComponent<SimpleTransformReset>()->ResetTransform();  // nothing saved yet
  EXPECT_EQ(keeper.transform().localPosition(), glm::vec3(1, 2, 3));
  w.Tick();  // first frame: each saves itself
  ASSERT_EQ(SimpleTransformReset::objects.size(), 3u);

  auto& elsewhere = w->CreateGameObject("Elsewhere");
  elsewhere.transform().SetPosition({0, 100, 0});
  for (rv::GameObject* object : {&keeper, &orphan, &rootObject}) {
    // All three are moved and turned under another parent, so parent, position and rotation each
    // have something to restore.
    object->transform().SetParent(&elsewhere.transform(), false);
    object->transform().SetLocalPosition({7, 7, 7});
    object->transform().SetLocalEulerAngles({0, 0, 45});
  }
  keeper.transform().SetParent(&parent.transform(), true);
  orphan.transform().SetParent(&parent.transform(), true);
  // Orphan returns to its saved parent and leaves again before the Destroy, so it survives while
  // its saved parent does not.
  orphan.transform().SetParent(&elsewhere.transform(), true);
  w->Destroy(parent);  // Keeper goes with it; Orphan has left
  w.Tick();
  EXPECT_EQ(SimpleTransformReset::objects.size(), 2u) << "a destroyed instance leaves the registry";

  SimpleTransformReset::ResetAllTransforms();
  for (rv::GameObject* object : {&orphan, &rootObject}) {
    // With the parent gone the saved local pose is applied at the scene root. Orphan ends at (1,
    // 2, 3) in the world, where it first stood at (11, 2, 3).
    EXPECT_EQ(object->transform().parent(), nullptr) << object->name();
    EXPECT_EQ(object->transform().localPosition(), glm::vec3(1, 2, 3)) << object->name();
    EXPECT_NEAR(
        std::abs(glm::dot(object->transform().localRotation(), rv::QuatFromEuler({0, 30, 0}))),
        1.0f, 1e-5f);
  }
}

TEST_F(SceneSwitchTest, ResetRestoresTheSavedParentAndAvoidsOneBeingDestroyed) {
  auto& parent = w->CreateGameObject("Parent");
  parent.transform().SetPosition({10, 0, 0});
  auto& child = w->CreateGameObject("Child", &parent.transform());
  child.transform().SetLocalPosition({1, 2, 3});
  auto& reset = child.AddComponent<SimpleTransformReset>();
  // The first frame saves parent and local pose; changes made after it are what ResetTransform
  // undoes.
  w.Tick();

  auto& other = w->CreateGameObject("Other");
  child.transform().SetParent(&other.transform(), true);
  child.transform().SetLocalPosition({-5, 0, 0});
  reset.ResetTransform();
  EXPECT_EQ(child.transform().parent(), &parent.transform());
  EXPECT_EQ(child.transform().localPosition(), glm::vec3(1, 2, 3));
  // Parent at x 10 plus local x 1 gives 11, so the local pose is applied under the restored
  // parent.
  EXPECT_EQ(child.transform().position(), glm::vec3(11, 2, 3));

  // The saved parent is destroyed in this frame: the child must not go with it.
  child.transform().SetParent(&other.transform(), true);
  w->Destroy(parent);
  // The parent still exists at this point and is removed during the next tick. Attaching the child
  // to it again would destroy both, so the reset has to choose the scene root.
  reset.ResetTransform();
  EXPECT_EQ(child.transform().parent(), nullptr);
  const rv::Ref<rv::GameObject> survivor(child);
  w.Tick();
  // An ASSERT, since the next line goes through the handle.
  ASSERT_TRUE(survivor);
  EXPECT_EQ(survivor->transform().position(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace game
