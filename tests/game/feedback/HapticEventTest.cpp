/*
 * Checks that an animation event vibrates the phone only when the model belongs to the player's
 * own racer. The component sits on a model object, is called by name and looks through its parents
 * for a racer; an AI racer, or none at all, keeps it silent. Model builds such a hierarchy with a
 * chosen owner and depth, and a recording device, installed for the length of a test, counts the
 * pulses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameEvents.h"
#include "game/feedback/HapticEvent.h"
#include "game/racers/AICharacter.h"
#include "game/racers/PlayerCharacter.h"
#include "platform/android/DesktopHaptics.h"
#include "platform/engine/Animator.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using rv::HapticKind;

enum class Owner { Player, AI, Nothing };

class HapticEventTest : public ::testing::Test {
 protected:
  HapticEventTest() { previous_ = rv::InstallHaptics(&device); }
  // The installed device is a member of the fixture, so it has to be replaced before it is
  // destroyed.
  ~HapticEventTest() override { rv::InstallHaptics(previous_); }

  // A racer root (or a plain object) with `depth` levels of model objects below it; the deepest
  // carries the HapticEvent.
  rv::GameObject& Model(Owner owner, int depth) {
    rv::GameObject& root = world->CreateGameObject("Racer");
    // Nothing below the root starts up until isAI is set and the whole chain of models is in
    // place.
    root.SetActive(false);
    if (owner == Owner::Player) root.AddComponent<PlayerCharacter>().isAI = false;
    if (owner == Owner::AI) root.AddComponent<AICharacter>().isAI = true;
    // With a depth of 0 the loop is skipped and the HapticEvent lands on the racer root itself.
    rv::GameObject* node = &root;
    for (int level = 0; level < depth; ++level) {
      node = &world->CreateGameObject("Model " + std::to_string(level), &node->transform());
    }
    node->AddComponent<HapticEvent>().type = HapticKind::LightImpact;
    root.SetActive(true);
    return *node;
  }

  rv::test::TestWorld world;
  rv::DesktopHaptics device;

 private:
  rv::IHaptics* previous_ = nullptr;
};

struct Case {
  const char* name;
  Owner owner;
  int depth;
  std::size_t pulses;
};
class HapticEventCases : public HapticEventTest, public ::testing::WithParamInterface<Case> {};

TEST_P(HapticEventCases, PulsesOnlyForThePlayersRacer) {
  rv::GameObject& model = Model(GetParam().owner, GetParam().depth);
  // The message finds its receiver in every case, so an expected count of zero means that the
  // component stayed silent, not that the call missed it.
  EXPECT_EQ(model.SendMessage("TriggerHaptic"), 1) << "reachable by name";

  EXPECT_EQ(device.pulses(), std::vector<HapticKind>(GetParam().pulses, HapticKind::LightImpact));
}

// NoParent puts the event on the player's root and still expects no pulse, because the search
// starts at the parent and not at the object itself.
INSTANTIATE_TEST_SUITE_P(
    Owners, HapticEventCases,
    ::testing::Values(Case{"PlayerModel", Owner::Player, 1, 1},
                      Case{"PlayerModelNested", Owner::Player, 2, 1},
                      Case{"AIModel", Owner::AI, 1, 0}, Case{"AIModelNested", Owner::AI, 2, 0},
                      Case{"NoRacer", Owner::Nothing, 1, 0}, Case{"NoParent", Owner::Player, 0, 0}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// The animation event reaches it by name; on the AI's model the same clip stays silent.
TEST_F(HapticEventTest, AnimationEventTriggersThePulse) {
  // The event sits 0.1 s into the clip. The test ticks 6 * 0.05 = 0.3 s, so it is passed once on
  // each of the two models and only the player's gives a pulse.
  const rv::AnimatorController smash(
      {rv::AnimatorState{"Smash", 0.5f, false, 1.0f, {{0.1f, "TriggerHaptic", ""}}}});
  for (Owner owner : {Owner::Player, Owner::AI}) {
    rv::GameObject& model = Model(owner, 1);
    // Switched off again so that the animator gets its controller before it starts.
    model.SetActive(false);
    model.AddComponent<rv::Animator>().controller = smash;
    model.SetActive(true);
  }
  world.Tick(0.05, 6);

  EXPECT_EQ(device.pulses(), (std::vector<HapticKind>{HapticKind::LightImpact}));
  EXPECT_EQ(world.console.Count(rv::LogChannel::Warning), 0);
}

}  // namespace
}  // namespace game
