/*
 * Checks that scene data written as JSON ends up in the fields of the racer and animation
 * components. The text is parsed into a template with a registry of known types, the template is
 * instantiated in a test world, and the components are read back from the new object. It covers
 * plain values, enums given by name, nested lists, references to a child object and fields the
 * data leaves out.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/heroes/HeroTypes.h"
#include "game/racers/AnimCallbacks.h"
#include "game/racers/AutomaticAnimation.h"
#include "game/racers/CasualCharacter.h"
#include "game/racers/PlayerCharacter.h"
#include "game/racers/RacerTypes.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

TEST(RacerTypesTest, SceneDataFillsTheRacerAndAnimationFields) {
  rv::TypeRegistry registry;
  // The registry has to know the component types before the text that names them is parsed.
  rv::RegisterEngineTypes(registry);
  RegisterHeroTypes(registry);
  RegisterRacerTypes(registry);
  // The template text is handed straight to Parse and the test writes no file, so the directory
  // only satisfies the constructor.
  rv::ContentLibrary library(std::filesystem::temp_directory_path(), registry);
  auto result = library.Parse(R"({"object": {"name": "Racer", "components": [
      {"type": "PlayerCharacter", "fields": {"gravity": -5, "isAI": false, "useGravity": true,
        "shrinkSize": 0.3, "characterSwapParticles": "./Swap"}},
      {"type": "AnimCallbacks", "fields": {"referenceObject": "./Swap"}},
      {"type": "AutomaticAnimation", "fields": {"showCustomLayers": true, "layers": [
        {"name": "Pop", "layerType": "IDLE_ANIMATION", "parameterName": "show",
         "elements": [{"element": "./Swap", "animType": "ROT_SCALE"}],
         "settings": {"defaultShowDelay": 0.5}}]}},
      {"type": "CasualCharacter", "fields": {"style": {"hair": "Long"},
        "hair": [{"name": "Long", "part": "./Swap"}],
        "expressions": [{"name": "cry1", "texture": "cry"}]}}],
    "children": [{"name": "Swap", "components": [{"type": "ParticleSystem"}]}]}})",
                              "racer.json");
  // Fatal on purpose: the template is dereferenced below, and the parser's own message is the
  // useful output.
  ASSERT_TRUE(result.ok()) << result.error;

  rv::test::TestWorld w;
  rv::GameObject& racer = rv::Instantiate(*w, *result.value);
  const auto& player = *racer.GetComponent<PlayerCharacter>();
  EXPECT_FLOAT_EQ(player.gravity, -5.0f);
  EXPECT_TRUE(player.useGravity);
  EXPECT_FLOAT_EQ(player.shrinkSize, 0.3f);
  // True only if the path "./Swap" was resolved to the particle system on the child, not merely
  // stored.
  EXPECT_TRUE(player.characterSwapParticles);
  EXPECT_EQ(racer.GetComponent<AnimCallbacks>()->referenceObject->name(), "Swap");

  const auto& layers = *racer.GetComponent<AutomaticAnimation>();
  // The data has no base layer, so these two lines check the defaults.
  EXPECT_EQ(layers.baseLayer.name, "Base Layer");
  EXPECT_TRUE(layers.showBaseLayer);
  ASSERT_EQ(layers.layers.size(), 1u);
  EXPECT_EQ(layers.layers[0].layerType, AutomaticAnimation::LayerType::IDLE_ANIMATION);
  EXPECT_EQ(layers.layers[0].elements[0].animType, AutomaticAnimation::AnimType::ROT_SCALE);
  // The element sets no delay and the settings give only defaultShowDelay. The 0.25 here and the
  // 1.25 below show that a partly filled structure keeps its defaults for the rest.
  EXPECT_FLOAT_EQ(layers.layers[0].elements[0].delay, 0.25f);
  EXPECT_FLOAT_EQ(layers.layers[0].settings.defaultShowDelay, 0.5f);
  EXPECT_FLOAT_EQ(layers.layers[0].settings.defaultOverscaleAmount, 1.25f);

  const auto& presenter = *racer.GetComponent<CasualCharacter>();
  EXPECT_EQ(presenter.style.hair, "Long");
  EXPECT_EQ(presenter.hair[0].part->name(), "Swap");
  EXPECT_EQ(presenter.expressions[0].texture, "cry");
}

}  // namespace
}  // namespace game
