/*
 * Checks scene files loaded in the background and scenes unloaded again. A load is started on the
 * loader installed in the test world, a worker compiles the file, and ticks of the world carry the
 * result to completion. Tests can hold a load just before activation, so the stages before and
 * after the scene exists are seen apart. Completion is counted through the load's event, and
 * failures come back through the load object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/ISceneLoader.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Template.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

// Frames, 2 ms apart, that a test waits for the loader's worker: ten seconds, so a loaded machine
// still gets there.
constexpr int kWaitSteps = 5000;

// Records that it was woken and holds a reference that the scene file points at the other root.
class Marker : public Component {
 public:
  void Awake() override { awoken = true; }
  Ref<GameObject> partner;
  bool awoken = false;
};

constexpr const char* kTwoRoots = R"({"objects": [
  {"name": "Left", "position": [1, 2, 3], "components": [{"type": "Marker", "fields": {"partner": "Right"}}],
   "children": [{"name": "Hand"}]},
  {"name": "Right"}
]})";

class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() : library(dir, registry) {
    registry.Component<Marker>("Marker").Field("partner", &Marker::partner);
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/pair.json") << kTwoRoots;
    std::ofstream(dir / "scenes/broken.json") << "{ not json";
    // The world takes the loader over through the unique_ptr; this pointer only gives access to
    // members beyond the interface.
    loader = &static_cast<SceneLoader&>(
        ISceneLoader::Install(*world, std::make_unique<SceneLoader>(library)));
  }
  ~SceneLoaderTest() override { std::filesystem::remove_all(dir); }

  // Ticks until the worker has compiled the file (the load reaches the activation hold or ends).
  void TickUntilCompiled(const AsyncSceneLoad& load) {
    // A failed load never reaches the hold, so isDone is checked too. Ticking lets the world take
    // in the worker's progress, and the sleep gives the worker time to run.
    for (int i = 0;
         i < kWaitSteps && !load.isDone() && load.progress() < AsyncSceneLoad::kActivationHold;
         ++i) {
      world.Tick(0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  static int SceneCount(World& w) { return static_cast<int>(w.scenes().size()); }

  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("rv_loader_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  TypeRegistry registry;
  // Declared before world and so destroyed after it, since the loader given to the world refers to
  // this library.
  ContentLibrary library;
  test::TestWorld world;
  SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, HeldLoadWaitsAtPointNineThenBuildsTheSceneBesideTheActiveOne) {
  Scene& active = world->activeScene();
  const int scenesBefore = SceneCount(*world);
  auto load = loader->LoadSceneAsync("scenes/pair.json");
  // Set before the first tick, so the load cannot activate before the test has looked at it.
  load->SetAllowSceneActivation(false);
  int completions = 0;
  auto subscription = load->completed.Subscribe([&](AsyncSceneLoad&) { ++completions; });
  EXPECT_FALSE(load->isDone());  // never inside the call

  TickUntilCompiled(*load);
  // Five more frames show that a held load stays at 0.9 and adds no scene, however long it waits.
  world.Tick(0.02, 5);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(SceneCount(*world), scenesBefore);

  load->SetAllowSceneActivation(true);
  world.Tick();
  ASSERT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(&world->activeScene(), &active);
  Scene* scene = load->scene();
  ASSERT_NE(scene, nullptr);
  // The scene is named after its file, without folder and extension.
  EXPECT_EQ(scene->name(), "pair");
  EXPECT_EQ(scene->path(), "scenes/pair.json");
  ASSERT_EQ(scene->rootObjects().size(), 2u);
  GameObject& left = *scene->rootObjects()[0];
  EXPECT_EQ(left.name(), "Left");
  EXPECT_EQ(left.transform().position(), glm::vec3(1, 2, 3));
  auto* marker = left.GetComponent<Marker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->awoken);
  EXPECT_EQ(marker->partner.get(), scene->rootObjects()[1]);  // references cross roots

  world.Tick(0.02, 3);
  // Later frames must not announce the completion again.
  EXPECT_EQ(completions, 1);
}

TEST_F(SceneLoaderTest, UnloadDestroysWhatIsLeftInALaterFrameAndKeepsObjectsMovedOut) {
  auto load = loader->LoadSceneAsync("scenes/pair.json");
  TickUntilCompiled(*load);
  world.Tick();
  ASSERT_TRUE(load->isDone());
  Scene& scene = *load->scene();
  GameObject& keeper = world->CreateGameObject("Keeper");
  GameObject& left = *scene.rootObjects()[0];
  // The true keeps the world position, which is compared after the unload.
  left.transform().SetParent(&keeper.transform(), true);
  // Index 0 again, but a different object: with Left moved out, Right has become the first root.
  Ref<GameObject> right(scene.rootObjects()[0]);
  ASSERT_EQ(right->name(), "Right");

  auto unload = loader->UnloadSceneAsync(scene);
  EXPECT_FALSE(unload->isDone());
  world.Tick();
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(right);
  EXPECT_EQ(left.transform().parent(), &keeper.transform());
  EXPECT_EQ(left.transform().position(), glm::vec3(1, 2, 3));
  // Compares addresses only, without reading the unloaded scene.
  for (const auto& held : world->scenes()) EXPECT_NE(held.get(), &scene);
}

TEST_F(SceneLoaderTest, FailedLoadsEndWithTheirErrorAndAddNoScene) {
  const int scenesBefore = SceneCount(*world);
  // A missing file, malformed JSON and a path outside the content folder fail at different points,
  // yet must end in the same state.
  for (const char* path : {"scenes/missing.json", "scenes/broken.json", "../outside.json"}) {
    SCOPED_TRACE(path);
    auto load = loader->LoadSceneAsync(path);
    int completions = 0;
    auto subscription = load->completed.Subscribe([&](AsyncSceneLoad&) { ++completions; });
    TickUntilCompiled(*load);
    world.Tick();
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_FALSE(load->error().empty());
    EXPECT_EQ(load->scene(), nullptr);
    EXPECT_EQ(completions, 1);
  }
  EXPECT_EQ(SceneCount(*world), scenesBefore);
}

TEST_F(SceneLoaderTest, LoadsOfTheSameFileInFlightTogetherEachBuildTheirOwnScene) {
  auto first = loader->LoadSceneAsync("scenes/pair.json");
  auto second = loader->LoadSceneAsync("scenes/pair.json");
  std::shared_ptr<AsyncSceneLoad> third;
  // Starts a load from inside a completion callback, so the loader must accept new work while it
  // is finishing old.
  auto chained = first->completed.Subscribe(
      [&](AsyncSceneLoad&) { third = loader->LoadSceneAsync("scenes/pair.json"); });
  // The third load stays null until the first completes, so it is tested before use.
  for (int i = 0; i < kWaitSteps && !(second->isDone() && third && third->isDone()); ++i) {
    world.Tick(0.02);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(first->isDone() && second->isDone() && third && third->isDone());
  EXPECT_NE(first->scene(), second->scene());
  EXPECT_NE(third->scene(), first->scene());
  EXPECT_EQ(loader->pendingCount(), 0u);
}

}  // namespace
}  // namespace rv
