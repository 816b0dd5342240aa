/*
 * Exercises the small visual components in a live test world: scene objects are built in code,
 * frames are advanced with Tick, and transforms, colours or active flags are read back. The last
 * test takes another route, parsing one JSON object through a type registry and a content library
 * and then instantiating it, which checks registered names and field conversion together. Every
 * fixture test gets a new world, because googletest constructs a new fixture for each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <string>

#include "game/core/GameEvents.h"
#include "game/feedback/BGGradient.h"
#include "game/feedback/BackgroundColorManager.h"
#include "game/feedback/Billboard.h"
#include "game/feedback/CameraFollow.h"
#include "game/feedback/CameraShake.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/feedback/HapticEvent.h"
#include "game/feedback/ParticleTrigger.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// Compares by distance so that rounding in the rotation maths passes. The failure text adds the
// actual vector, since the distance alone would not show which axis is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_LT(glm::distance(actual, expected), 1e-4f)
      << actual.x << ", " << actual.y << ", " << actual.z;
}

class VisualTouchesTest : public ::testing::Test {
 protected:
  rv::test::TestWorld world;
};

TEST_F(VisualTouchesTest, BillboardFacesTheWayTheMainCameraFacesEveryFrame) {
  rv::GameObject& cameraObject = world->CreateGameObject("Main Camera");
  cameraObject.SetTag(rv::Camera::kMainCameraTag);
  cameraObject.AddComponent<rv::Camera>();
  cameraObject.transform().SetEulerAngles({20.0f, 35.0f, 0.0f});
  rv::GameObject& sign = world->CreateGameObject("Sign");
  // The sign starts at a different yaw from the camera, so the first check cannot pass unless the
  // billboard turns it.
  sign.transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
  Billboard& billboard = sign.AddComponent<Billboard>();
  // The reference is already set before any frame runs, so the tagged camera has to be created
  // before the billboard is added.
  EXPECT_EQ(billboard.cam.get(), &cameraObject);

  world.Tick();
  ExpectNear(sign.transform().forward(), cameraObject.transform().forward());
  // A second, quite different direction shows that the sign is turned again on a later frame and
  // not just once at the start.
  cameraObject.transform().SetEulerAngles({-10.0f, 180.0f, 0.0f});
  world.Tick();
  ExpectNear(sign.transform().forward(), cameraObject.transform().forward());
}

TEST_F(VisualTouchesTest, BillboardWithoutCameraWaitsForOne) {
  rv::GameObject& sign = world->CreateGameObject("Sign");
  Billboard& billboard = sign.AddComponent<Billboard>();
  world.Tick();
  EXPECT_FALSE(billboard.cam);

  // No main-camera tag is set here, unlike in the previous test, yet the billboard must pick this
  // camera up after having already run a frame without one.
  rv::GameObject& cameraObject = world->CreateGameObject("Camera");
  cameraObject.AddComponent<rv::Camera>();
  cameraObject.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  world.Tick();
  // A yaw of 90 degrees points forward along +x, so the expected direction can be written out
  // instead of being read from the camera.
  ExpectNear(sign.transform().forward(), {1.0f, 0.0f, 0.0f});
}

TEST_F(VisualTouchesTest, GradientTakesTheTopColourAndHeightAndTheCameraTheBottomColour) {
  rv::GameObject& cameraObject = world->CreateGameObject("Camera");
  rv::Camera& camera = cameraObject.AddComponent<rv::Camera>();
  rv::GameObject& sprite = world->CreateGameObject("Gradient", &cameraObject.transform());
  // The sprite is a child of the camera, so this is an offset in camera space. The non-zero x and
  // z let the later check show that they are kept.
  sprite.transform().SetLocalPosition({3.0f, 1.0f, 40.0f});
  BGGradient& gradient = world->CreateGameObject("Background").AddComponent<BGGradient>();
  gradient.topColor = {1.0f, 0.5f, 0.0f, 1.0f};
  gradient.bottomColor = {0.0f, 0.2f, 0.4f, 1.0f};
  gradient.gradient = &sprite.AddComponent<rv::SpriteRenderer>();
  gradient.camera = &camera;
  world.Tick();
  EXPECT_EQ(gradient.gradient->color, rv::Color{}) << "nothing happens by itself";

  // The method is called by its name, and the result of 1 says that one receiver handled it.
  EXPECT_EQ(gradient.gameObject().SendMessage("SetColor"), 1);
  EXPECT_EQ(gradient.gradient->color, gradient.topColor);
  EXPECT_EQ(camera.backgroundColor, gradient.bottomColor);
  // The new y is 14 + 5.5 = 19.5. The starting y of 1 is replaced, not added, while x stays 3 and
  // z stays 40.
  ExpectNear(sprite.transform().localPosition(), {3.0f, 14.0f + 5.5f, 40.0f});

  gradient.camera = nullptr;
  gradient.gradient = nullptr;
  gradient.SetColor();  // unset references are skipped
}

TEST_F(VisualTouchesTest, ParticleTriggerSwitchesOnItsEffectsForAnythingThatEnters) {
  rv::GameObject& volume = world->CreateGameObject("Confetti Volume");
  volume.AddComponent<rv::BoxCollider>().isTrigger = true;
  ParticleTrigger& trigger = volume.AddComponent<ParticleTrigger>();
  rv::GameObject& left = world->CreateGameObject("Left");
  rv::GameObject& right = world->CreateGameObject("Right");
  rv::GameObject& gone = world->CreateGameObject("Gone");
  // Both effects start switched off, so finding them active later can be put down to the trigger.
  left.SetActive(false);
  right.SetActive(false);
  // The entry destroyed below sits between the two live ones. The trigger must step over the dead
  // reference and still reach the last effect.
  trigger.particlesToTrigger = {left, gone, right};
  world->Destroy(gone);

  rv::GameObject& crate = world->CreateGameObject("Crate");
  crate.transform().SetPosition({0.0f, 0.0f, 10.0f});
  crate.AddComponent<rv::BoxCollider>();
  // A kinematic body is not moved by gravity or contacts, so the crate stays where the test puts
  // it.
  crate.AddComponent<rv::Rigidbody>().isKinematic = true;
  // Three steps with the crate ten units away show that the trigger does not fire without an
  // overlap.
  world.Tick(0.02, 3);
  EXPECT_FALSE(left.activeSelf());

  crate.transform().SetPosition({0.0f, 0.0f, 0.2f});
  world.Tick(0.02, 2);
  EXPECT_TRUE(left.activeSelf());
  EXPECT_TRUE(right.activeSelf());
}

// Every feedback type and field loads from scene data under its own name.
TEST(FeedbackTypesTest, SceneDataNamesEveryComponentAndField) {
  rv::TypeRegistry registry;
  rv::RegisterEngineTypes(registry);
  RegisterFeedbackTypes(registry);
  rv::ContentLibrary library(std::filesystem::temp_directory_path(), registry);
  // A "." refers to the object itself and "./Effect" to its child. The SpriteRenderer and Camera
  // entries carry no fields because they are there as targets for the gradient's "." references.
  const auto result = library.Parse(R"({"object": {"name": "Rig", "components": [
      {"type": "CameraFollow", "fields": {"offset": [0, 4, -6], "lookOffset": [0, 1, 0],
        "antManlookOffset": [0, 0.5, 0], "distance": 2, "antManDistance": -6.74}},
      {"type": "CameraShake", "fields": {"heavyShakeAmount": 0.4, "heavyShakeSpeed": 8}},
      {"type": "HapticEvent", "fields": {"type": "LightImpact"}},
      {"type": "Billboard"},
      {"type": "MeshRenderer"},
      {"type": "SpriteRenderer"},
      {"type": "Camera"},
      {"type": "BGGradient", "fields": {"topColor": [1, 0, 0, 1], "bottomColor": [0, 0, 1, 1],
        "gradientHeight": 10, "gradient": ".", "camera": "."}},
      {"type": "BackgroundColorManager", "fields": {"colourChangeInterval": 3, "bgMaterial": ".",
        "towerMaterial": {"name": "Tower"}, "groundMaterial": {"name": "Ground"},
        "groundEdgeMaterial": {"name": "GroundEdge"},
        "backgroundColours": [{"topColor": [1, 0, 0, 1], "bottomColor": [0, 1, 0, 1],
          "TowerColor": [0, 0, 1, 1], "groundColor": [1, 1, 0, 1], "groundEdgeColor": [0, 1, 1, 1],
          "BGObjectsTemplate": null}]}},
      {"type": "ParticleTrigger", "fields": {"particlesToTrigger": ["./Effect"]}}],
    "children": [{"name": "Effect"}]}})",
                                    "Rig.json");
  // Stops the test on a parse error, because the result's value is dereferenced below.
  ASSERT_TRUE(result.ok()) << result.error;

  rv::test::TestWorld world;
  rv::GameObject& rig = rv::Instantiate(*world, *result.value);
  // Exact comparison is intended: the decimal in the JSON must arrive as the same float as the
  // literal here.
  EXPECT_EQ(rig.GetComponent<CameraFollow>()->antManDistance, -6.74f);
  EXPECT_EQ(rig.GetComponent<CameraShake>()->heavyShakeSpeed, 8.0f);
  EXPECT_EQ(rig.GetComponent<HapticEvent>()->type, rv::HapticKind::LightImpact);
  EXPECT_EQ(rig.GetComponent<BGGradient>()->gradientHeight, 10.0f);
  const auto* manager = rig.GetComponent<BackgroundColorManager>();
  ASSERT_EQ(manager->backgroundColours.size(), 1u);
  EXPECT_EQ(manager->backgroundColours[0].groundEdgeColor, (rv::Color{0, 1, 1, 1}));
  ASSERT_TRUE(manager->towerMaterial);
  EXPECT_EQ(manager->towerMaterial->name(), "Tower");
  // If the child is missing, the expected value becomes null instead of the test dereferencing it.
  // An empty list makes at(0) throw, which googletest reports as a failure.
  EXPECT_EQ(
      rig.GetComponent<ParticleTrigger>()->particlesToTrigger.at(0).get(),
      rig.transform().Find("Effect") ? &rig.transform().Find("Effect")->gameObject() : nullptr);
}

}  // namespace
}  // namespace game
