/*
 * Loads obstacles from JSON text and checks that field values and object paths turn into live
 * components and references. The fixture registers the engine, hero, track and obstacle types
 * first, since parsing looks up the type names in that registry. Load then parses the text and
 * instantiates the result in the test world. The swing test also sends a racer through, to prove
 * that the callback wiring works and not just the loading.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/heroes/HeroTypes.h"
#include "game/obstacles/ObstacleTypes.h"
#include "game/obstacles/ShootingEnemySmashObstacle.h"
#include "game/obstacles/SwingAnimationCallbacks.h"
#include "game/obstacles/SwingObstacle.h"
#include "game/track/TrackTypes.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/Template.h"
#include "tests/game/obstacles/RaceFixture.h"

namespace game {
namespace {

using test::RaceFixture;
using test::RecordingRacer;

class ObstacleSceneDataTest : public RaceFixture {
 protected:
  // The text is parsed from memory, so no test here reads a file from this directory.
  ObstacleSceneDataTest() : library(std::filesystem::temp_directory_path(), registry) {
    rv::RegisterEngineTypes(registry);
    RegisterHeroTypes(registry);
    RegisterTrackTypes(registry);
    RegisterObstacleTypes(registry);
  }

  rv::GameObject& Load(const char* json) {
    auto result = library.Parse(json, "segment.json");
    EXPECT_TRUE(result.ok()) << result.error;
    return rv::Instantiate(*w, *result.value);
  }

  // Declared before the library, because members are constructed in this order and the library is
  // given the registry.
  rv::TypeRegistry registry;
  rv::ContentLibrary library;
};

TEST_F(ObstacleSceneDataTest, ASwingSegmentIsWiredByItsSceneData) {
  // Paths starting with "./" begin at the object that holds the component, so "./Rig/Seat" is a
  // grandchild of Swing. The callback target starts from the root's name instead, as it points
  // from Rig back up to its parent.
  rv::GameObject& root = Load(R"({"object": {"name": "SwingSegment", "components": [
      {"type": "SimpleTrackSegment", "fields": {"startPoint": "./Start", "endPoint": "./End"}}],
    "children": [
      {"name": "Start"}, {"name": "End", "position": [12, 0, 0]},
      {"name": "Swing", "components": [
        {"type": "SwingObstacle", "fields": {"swingStickyPoint": "./Anchor",
          "swingAnimation": "./Rig", "sequence": "Swing", "swingParent": "./Rig/Seat"}}],
       "children": [
        {"name": "Anchor", "position": [6, 8, 0]},
        {"name": "Rig", "components": [{"type": "Animator"},
          {"type": "SwingAnimationCallbacks", "fields": {"onSwingAnimationComplete": [
            {"target": "SwingSegment/Swing", "method": "OnSwingComplete"}]}}],
         "children": [{"name": "Seat"}]}]}]}})");
  auto& swing = *root.transform().Find("Swing")->gameObject().GetComponent<SwingObstacle>();
  EXPECT_EQ(swing.sequence, "Swing");
  // The field names only the object Rig; the reference resolves to the component on it.
  ASSERT_TRUE(swing.swingAnimation);
  ASSERT_TRUE(swing.swingParent);
  EXPECT_EQ(swing.swingParent->name(), "Seat");
  EXPECT_EQ(swing.swingStickyPoint->transform().position(), glm::vec3(6, 8, 0));
  RecordingRacer& racer = Racer({0, 0, 0}, flash);

  swing.OnTriggerStay(ColliderOf(racer));
  // Takes the place of the animation reaching its end: the callbacks component on Rig passes the
  // message on to OnSwingComplete.
  swing.swingAnimation->gameObject().SendMessage("OnSwingAnimationComplete");

  ASSERT_EQ(racer.Count(false, SuperPower::SWING), 1);
  EXPECT_EQ(racer.reports.back().obstacle, &root);
}

TEST_F(ObstacleSceneDataTest, AShooterTemplateLoadsWithItsEnemyParts) {
  rv::GameObject& root = Load(R"({"object": {"name": "Shooter", "components": [
      {"type": "Rigidbody", "fields": {"isKinematic": true}},
      {"type": "ShootingEnemySmashObstacle", "fields": {"range": 12, "triggerObject": "./Volume",
        "blocker": "./Blocker", "shootPoint": "./Muzzle", "tracer": "./Tracer",
        "deadColor": [0.2, 0.2, 0.2], "ragdoll": ["./Bones/Head"]}}],
    "children": [{"name": "Volume"}, {"name": "Blocker"}, {"name": "Muzzle"},
      {"name": "Tracer", "components": [{"type": "LineRenderer"}]},
      {"name": "Bones", "children": [{"name": "Head", "components": [{"type": "Rigidbody"}]}]}]}})");
  auto& shooter = *root.GetComponent<ShootingEnemySmashObstacle>();
  EXPECT_FLOAT_EQ(shooter.range, 12.0f);
  EXPECT_TRUE(shooter.triggerObject);
  EXPECT_TRUE(shooter.blocker);
  // The JSON does not name a body, so the shooter has to find the Rigidbody on its own object.
  EXPECT_TRUE(shooter.body);
  ASSERT_EQ(shooter.ragdoll.size(), 1u);
  EXPECT_TRUE(shooter.ragdoll[0]);
  ASSERT_TRUE(shooter.tracer);
  EXPECT_FALSE(shooter.tracer->enabled());  // hidden on creation
  EXPECT_FALSE(shooter.Validate().has_value());
}

}  // namespace
}  // namespace game
