/*
 * Sends the messages an animation clip would send and checks which object AnimCallbacks switches:
 * the one in referenceObject when that is set, otherwise the object it sits on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "game/racers/AnimCallbacks.h"
#include "platform/engine/GameObject.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

class AnimCallbacksTest : public ::testing::Test {
 protected:
  rv::test::TestWorld world;
  rv::GameObject& animated = world->CreateGameObject("Animated");
};

TEST_F(AnimCallbacksTest, AnimationEventsSwitchTheOwnObjectWhenNoReferenceIsSet) {
  animated.AddComponent<AnimCallbacks>();

  EXPECT_EQ(animated.SendMessage("DisableObject"), 1);
  EXPECT_FALSE(animated.activeSelf());

  // Called on the component directly, which still works while its own object is inactive.
  animated.GetComponent<AnimCallbacks>()->EnableObject();
  EXPECT_TRUE(animated.activeSelf());
}

TEST_F(AnimCallbacksTest, AnimationEventsActOnTheReferenceObject) {
  rv::GameObject& target = world->CreateGameObject("Target");
  auto callbacks = std::make_unique<AnimCallbacks>();  // filled before it wakes, as a scene load
  callbacks->referenceObject = rv::Ref<rv::GameObject>(target);
  animated.AttachComponent(std::move(callbacks), true);

  animated.SendMessage("DisableObject");
  EXPECT_FALSE(target.activeSelf());
  EXPECT_TRUE(animated.activeSelf());

  // A reference of its own shows the destruction, which is read after a Tick has let it complete.
  const rv::Ref<rv::GameObject> targetRef(target);
  animated.SendMessage("DestroyObject");
  world.Tick();
  EXPECT_FALSE(targetRef);
  EXPECT_EQ(animated.SendMessage("EnableObject"), 1) << "a destroyed reference is ignored";
}

}  // namespace
}  // namespace game
