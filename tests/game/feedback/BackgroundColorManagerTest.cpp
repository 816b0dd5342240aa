/*
 * Checks when the background palette changes and what a change touches. The manager counts level
 * preparations, where its own first frame and the level loop's first reset together make one, and
 * from the preparation given by colourChangeInterval onwards it draws a palette each time.
 * Applying one recolours the background, tower and ground materials and puts a copy of the
 * palette's decoration into the scene. The tests therefore read material colours and count root
 * objects named "Decoration" to see how many palettes were applied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/GameEvents.h"
#include "game/feedback/BackgroundColorManager.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using rv::Color;

// The scene's own top colour differs from those of the palettes, so an untouched background can be
// told from a recoloured one.
const Color kSceneTop{0.1f, 0.1f, 0.1f, 1.0f};
const Color kTop{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBottom{0.0f, 1.0f, 0.0f, 1.0f};
const Color kTower{0.0f, 0.0f, 1.0f, 1.0f};
const Color kGround{0.5f, 0.5f, 0.0f, 1.0f};
const Color kEdge{0.0f, 0.5f, 0.5f, 1.0f};

// Enters the first reset on its first frame, as the level loop does.
class FirstResetOnStart final : public rv::Component {
 public:
  void Start() override { GameEvents::EnterReset(); }
};

class BackgroundColorManagerTest : public ::testing::Test {
 protected:
  BackgroundColorManagerTest() {
    // The palette draw uses the shared generator; a fixed seed makes every run draw the same
    // sequence.
    rv::Random::Shared().InitState(3);
    rv::TemplateNode node;
    // DecorationCopies finds the copies by this name, so the two must stay the same.
    node.name = "Decoration";
    decoration = std::make_shared<rv::Template>("Decoration.json",
                                                std::vector<rv::TemplateNode>{std::move(node)});
  }

  BackgroundColorManager& CreateManager(int interval) {
    rv::GameObject& object = world->CreateGameObject("Background");
    // Holds back the manager's start-up until its materials, interval and palette are in place.
    object.SetActive(false);
    manager = &object.AddComponent<BackgroundColorManager>();
    manager->colourChangeInterval = interval;
    background = &object.AddComponent<rv::MeshRenderer>();
    background->sharedMaterial = std::make_shared<rv::Material>("Gradient");
    background->sharedMaterial->SetColor(BackgroundColorManager::kTopColorProperty, kSceneTop);
    manager->bgMaterial = background;
    manager->towerMaterial = tower;
    manager->groundMaterial = ground;  // the edge material stays none
    // The palette still carries an edge colour although no edge material is set, so applying it
    // also covers a missing target.
    manager->backgroundColours.push_back({kTop, kBottom, kTower, kGround, kEdge, decoration});
    object.SetActive(true);
    return *manager;
  }
  void CreateLevelLoop() { world->CreateGameObject("Loop").AddComponent<FirstResetOnStart>(); }
  // One more level preparation after the first: a race, then the return to the menu.
  void PrepareNextLevel() {
    GameEvents::EnterLevelBegin();
    world.Tick();
    GameEvents::EnterReset();
    world.Tick();
  }
  int DecorationCopies() {
    int copies = 0;
    for (const rv::GameObject* root : world.world.activeScene().rootObjects()) {
      if (root->name() == "Decoration") ++copies;
    }
    return copies;
  }
  Color BackgroundTop() const {
    return background->sharedMaterial->GetColor(BackgroundColorManager::kTopColorProperty);
  }

  rv::test::TestWorld world;
  std::shared_ptr<const rv::Template> decoration;
  rv::MaterialRef tower = std::make_shared<rv::Material>();
  rv::MaterialRef ground = std::make_shared<rv::Material>();
  BackgroundColorManager* manager = nullptr;
  rv::MeshRenderer* background = nullptr;
};

// The level loop's first reset and the manager's first frame are one preparation, whichever
// comes first.
struct Order {
  const char* name;
  bool loopFirst;
};
class PaletteIntervalTest : public BackgroundColorManagerTest,
                            public ::testing::WithParamInterface<Order> {};

// With an interval of 3, preparations 1 and 2 leave the scene as it was, and 3, 4 and 5 each apply
// a palette. That gives three decoration copies after five preparations, since earlier copies
// aren't removed by a later palette. The interval thus delays the first change and doesn't space
// out the later ones.
TEST_P(PaletteIntervalTest, PaletteChangesFromTheIntervalthPreparationOn) {
  if (GetParam().loopFirst) CreateLevelLoop();
  CreateManager(3);
  if (!GetParam().loopFirst) CreateLevelLoop();
  world.Tick();
  // One, not two: the loop's reset and the manager's first frame fall in the same tick and must
  // not be counted separately, in either creation order.
  EXPECT_EQ(manager->resetsCounted(), 1);

  PrepareNextLevel();
  EXPECT_EQ(manager->resetsCounted(), 2);
  EXPECT_EQ(BackgroundTop(), kSceneTop) << "unchanged for the first two preparations";
  EXPECT_EQ(DecorationCopies(), 0);
  EXPECT_EQ(tower->color(), Color{});

  PrepareNextLevel();
  EXPECT_EQ(BackgroundTop(), kTop);
  EXPECT_EQ(background->sharedMaterial->GetColor(BackgroundColorManager::kBottomColorProperty),
            kBottom);
  EXPECT_EQ(tower->color(), kTower);
  EXPECT_EQ(ground->color(), kGround);
  EXPECT_EQ(DecorationCopies(), 1);

  PrepareNextLevel();
  PrepareNextLevel();
  EXPECT_EQ(manager->resetsCounted(), 5);
  EXPECT_EQ(DecorationCopies(), 3) << "a new palette on every later preparation";
}

INSTANTIATE_TEST_SUITE_P(StartOrders, PaletteIntervalTest,
                         ::testing::Values(Order{"LoopFirst", true}, Order{"ManagerFirst", false}),
                         [](const ::testing::TestParamInfo<Order>& param) {
                           // The text becomes part of the test's name, so each Order needs a
                           // unique one made of letters and digits.
                           return std::string(param.param.name);
                         });

// Without a private copy, recolouring would write into the material that other renderers share.
TEST_F(BackgroundColorManagerTest, BackgroundGetsItsOwnMaterialCopy) {
  const rv::MaterialRef scene = std::make_shared<rv::Material>("Gradient");
  CreateManager(1);
  // Swapped in before the first frame, which is when the manager applies its palette at an
  // interval of 1. The scene material never had a top colour set, so reading all zeros from it
  // afterwards proves that nothing was written there.
  background->sharedMaterial = scene;
  world.Tick();

  EXPECT_EQ(BackgroundTop(), kTop);
  EXPECT_EQ(scene->GetColor(BackgroundColorManager::kTopColorProperty),
            (Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

// Preparations are still counted without palettes: three pass here, each of them due for a change,
// yet the error is logged once.
TEST_F(BackgroundColorManagerTest, EmptyPaletteListChangesNothingAndSaysSoOnce) {
  CreateManager(1);
  manager->backgroundColours.clear();
  CreateLevelLoop();
  world.Tick();
  PrepareNextLevel();
  PrepareNextLevel();

  EXPECT_EQ(manager->resetsCounted(), 3);
  EXPECT_EQ(BackgroundTop(), kSceneTop);
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error,
                                "BackgroundColorManager on 'Background' has no background "
                                "colours to choose from; add palettes to backgroundColours"),
            1);
}

TEST_F(BackgroundColorManagerTest, DrawsAmongThePalettesWithTheSharedGenerator) {
  CreateManager(1);
  // Its top colour differs from the first palette's, which is how the loop below tells the two
  // apart. It also has no decoration, so drawing it covers the null case.
  manager->backgroundColours.push_back({kEdge, kBottom, kTower, kGround, kEdge, nullptr});
  std::vector<bool> seen(2, false);
  world.Tick();
  // Twenty draws are looked at. With even odds the chance of seeing only one palette would be 2 /
  // 2^20, and the fixed seed makes the outcome repeatable.
  for (int level = 0; level < 20; ++level) {
    seen[BackgroundTop() == kTop ? 0 : 1] = true;
    PrepareNextLevel();
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace game
