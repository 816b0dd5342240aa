/*
 * Checks how a racer switches between the models of its heroes and their particle effects, and how
 * an arrow follows the head of the model shown. The fixture builds the object tree by hand, with
 * the head and the effects below FLASH and a ground effect template parsed from JSON. Tests show a
 * model, change the obstacle's power, and then look at which objects are active, which effects
 * play and where the last ground effect hangs. The last test reads the same component from scene
 * data.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/heroes/ArrowPlacement.h"
#include "game/heroes/HeroTypes.h"
#include "game/heroes/RizuvIzerModel.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/Template.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using rv::LogChannel;

// A racer with two models: FLASH (running effect, water effect with a ground effect) and DAZU.
class RizuvIzerModelTest : public ::testing::Test {
 protected:
  RizuvIzerModelTest() : library(std::filesystem::temp_directory_path(), registry) {
    auto splash = library.Parse(R"({"object": {"name": "Splash"}})", "splash.json");
    EXPECT_TRUE(splash.ok());
    rv::GameObject& racer = w->CreateGameObject("Racer");
    flash = &w->CreateGameObject("Flash", &racer.transform());
    dazu = &w->CreateGameObject("Dazu", &racer.transform());
    head = &w->CreateGameObject("Head", &flash->transform());
    // The arrow test counts on this height of 2.
    head->transform().SetLocalPosition({0, 2, 0});
    running = &Effect(*flash, "Running");
    water = &Effect(*flash, "Water");
    model = &racer.AddComponent<RizuvIzerModel>();
    // Each particle entry holds a power, its effect and a ground effect template. The entry with
    // the empty power is the running effect; SWIM has both water and the splash.
    model->heroModels = {
        {HeroType::FLASH,
         flash,
         head,
         {},
         {},
         {},
         {{SuperPower{}, running, nullptr}, {SuperPower::SWIM, water, splash.value}}},
        {HeroType::DAZU, dazu, {}, {}, {}, {}, {}},
    };
  }

  rv::ParticleSystem& Effect(rv::GameObject& parent, const char* name) {
    rv::GameObject& object = w->CreateGameObject(name, &parent.transform());
    auto& effect = object.AddComponent<rv::ParticleSystem>();
    // Stopped at once, so that an effect found playing later was started by the model under test.
    effect.Stop(true, true);
    return effect;
  }

  // Must stay above library: members are built in this order, and library receives the registry in
  // its constructor.
  rv::TypeRegistry registry;
  rv::ContentLibrary library;
  rv::test::TestWorld w;
  rv::GameObject* flash = nullptr;
  rv::GameObject* dazu = nullptr;
  rv::GameObject* head = nullptr;
  rv::ParticleSystem* running = nullptr;
  rv::ParticleSystem* water = nullptr;
  RizuvIzerModel* model = nullptr;
};

TEST_F(RizuvIzerModelTest, ShowModelShowsOneTypeAndLeavesTheGroundEffectBehind) {
  EXPECT_EQ(model->ShowModel(HeroType::FLASH), flash);
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_FALSE(dazu->activeSelf());
  EXPECT_EQ(model->activeModel(), &model->heroModels[0]);

  model->SetParticleForObstacle(SuperPower::SWIM, false, false);
  ASSERT_TRUE(model->lastGroundEffect);
  EXPECT_EQ(model->lastGroundEffect->transform().parent(), &flash->transform());

  // The ground effect hung below FLASH and would vanish with it, so the switch moves it out to the
  // top level of the scene.
  EXPECT_EQ(model->ShowModel(HeroType::DAZU), dazu);
  EXPECT_FALSE(flash->activeSelf());
  EXPECT_EQ(model->lastGroundEffect->transform().parent(), nullptr);

  // A type without a model gives null and one error, and DAZU stays the active model.
  EXPECT_EQ(model->ShowModel(HeroType::THOR), nullptr);
  EXPECT_EQ(w.console.Count(LogChannel::Error, "no model for hero THOR"), 1);
  EXPECT_EQ(model->activeModel(), &model->heroModels[1]);
}

TEST_F(RizuvIzerModelTest, ObstacleEffectsSwitchWithThePower) {
  model->ShowModel(HeroType::FLASH);
  model->SetParticleForObstacle(SuperPower::SWIM, false, false);
  EXPECT_TRUE(water->isPlaying());
  EXPECT_FALSE(running->isPlaying());
  // Kept so that the next call can be shown to reuse this very object and not create a second
  // splash.
  const rv::Ref<rv::GameObject> splash = model->lastGroundEffect;

  // A hero change carries the current obstacle's effect over; the ground effect is not doubled.
  model->SetParticleForObstacle(SuperPower::FLY, true, false);
  EXPECT_EQ(model->lastPower, SuperPower::SWIM);
  EXPECT_TRUE(water->isPlaying());
  EXPECT_EQ(model->lastGroundEffect, splash);

  // Leaving the obstacle: its effect stops, the running effect plays, the ground effect stays
  // where it is.
  model->SetParticleForObstacle(SuperPower{}, false, true);
  EXPECT_FALSE(water->isPlaying());
  EXPECT_TRUE(running->isPlaying());
  EXPECT_EQ(splash->transform().parent(), nullptr);
}

TEST_F(RizuvIzerModelTest, ArrowFollowsTheActiveModelsHead) {
  auto& arrow = w->CreateGameObject("Arrow").AddComponent<ArrowPlacement>();
  arrow.models = model;
  arrow.offset = {0, 0.5f, 0};
  w.Tick();
  // No model has been shown yet, so there is no head to follow and the arrow stays at the origin.
  EXPECT_EQ(arrow.transform().position(), glm::vec3(0));
  model->ShowModel(HeroType::FLASH);
  model->gameObject().transform().SetPosition({3, 0, 0});
  w.Tick();
  // x = 3 comes from the racer; y is the head's height of 2 plus the arrow's offset of 0.5.
  EXPECT_EQ(arrow.transform().position(), glm::vec3(3, 2.5f, 0));
}

// The paths in the JSON start at the object that holds the component, so "./Dazu/Head" finds the
// grandchild named Head.
TEST(HeroModelTypesTest, ModelsAndEffectsComeFromSceneData) {
  rv::TypeRegistry registry;
  rv::RegisterEngineTypes(registry);
  RegisterHeroTypes(registry);
  rv::ContentLibrary library(std::filesystem::temp_directory_path(), registry);
  auto result = library.Parse(R"({"object": {"name": "Racer", "components": [
      {"type": "RizuvIzerModel", "fields": {"heroModels": [{"type": "DAZU", "model": "./Dazu",
        "head": "./Dazu/Head", "particles": [{"relatedPower": "SMASH|FLY"}]}]}}],
      "children": [{"name": "Dazu", "children": [{"name": "Head"}]}]}})",
                              "racer.json");
  ASSERT_TRUE(result.ok()) << result.error;
  rv::test::TestWorld w;
  auto& model = *rv::Instantiate(*w, *result.value).GetComponent<RizuvIzerModel>();
  ASSERT_EQ(model.heroModels.size(), 1u);
  EXPECT_EQ(model.heroModels[0].head->name(), "Head");
  EXPECT_EQ(model.heroModels[0].particles.at(0).relatedPower, SuperPower::SMASH | SuperPower::FLY);
}

}  // namespace
}  // namespace game
