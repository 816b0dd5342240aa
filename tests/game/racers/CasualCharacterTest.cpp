/*
 * Builds a presenter with an animator, a face plate, ten expressions and a hidden tears object,
 * then asks it for reactions. A reaction is read from three places: the texture on the face, the
 * trigger and the "Animation" integer in the animator, and the tears with their _Clip value.
 * Crying also runs on a clock, so its test counts ticks.
 */
#include <gtest/gtest.h>

#include "game/racers/CasualCharacter.h"
#include "platform/engine/Animator.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Random.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

class CasualCharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Expressions and variants are drawn at random, and a fixed seed makes the draws repeatable.
    rv::Random::Shared().InitState(7);
    rv::GameObject& object = w->CreateGameObject("Presenter");
    animator = &object.AddComponent<rv::Animator>();
    animator->controller = rv::AnimatorController(
        {{"Idle", 1.0f, true, 1.0f, {}}, {"Joyful Jump", 1.0f, false, 1.0f, {}}});
    character = &object.AddComponent<CasualCharacter>();
    rv::GameObject& face = w->CreateGameObject("Face", &object.transform());
    character->expressionPlate = rv::Ref<rv::Renderer>(face.AddComponent<rv::MeshRenderer>());
    // The digits number the variants of one mood; a reaction picks among the entries that share a
    // prefix.
    for (const char* name : {"angry1", "angry2", "angry3", "shock1", "shock2", "cry1", "cry2",
                             "cry3", "laugh1", "laugh2"}) {
      character->expressions.push_back({name, std::string("face_") + name});
    }
    rv::GameObject& tears = w->CreateGameObject("Tears", &object.transform());
    tears.AddComponent<rv::MeshRenderer>();
    tears.SetActive(false);
    character->tears = rv::Ref<rv::GameObject>(tears);
  }

  std::string Face() const { return character->expressionPlate->material().mainTexture()->name; }
  float Clip() const {
    return character->tears->GetComponent<rv::Renderer>()->material().GetFloat("_Clip");
  }

  rv::test::TestWorld w;
  rv::Animator* animator = nullptr;
  CasualCharacter* character = nullptr;
};

TEST_F(CasualCharacterTest, RefreshStyleShowsExactlyTheNamedParts) {
  rv::GameObject& node = w->CreateGameObject("HairAuto");
  rv::GameObject& shortHair = w->CreateGameObject("Short", &node.transform());
  rv::GameObject& longHair = w->CreateGameObject("Long", &node.transform());
  character->hairAuto = rv::Ref<rv::GameObject>(node);
  character->AutoFill();
  // AutoFill lists the children of the node in their order, and the child's name becomes the style
  // name that RefreshStyle compares.
  ASSERT_EQ(character->hair.size(), 2u);
  EXPECT_EQ(character->hair[1].name, "Long");

  character->style.hair = "Long";
  character->RefreshStyle();

  EXPECT_FALSE(shortHair.activeSelf());
  EXPECT_TRUE(longHair.activeSelf());
}

TEST_F(CasualCharacterTest, CryingShowsTearsRunsTheClipAndCallsBackAfterTwoSeconds) {
  int calls = 0;
  character->DoSadReaction(true, [&calls] { ++calls; });

  // rfind with position 0 can match only at the start, so the result 0 means the name begins with
  // that prefix.
  EXPECT_EQ(Face().rfind("face_cry", 0), 0u);
  EXPECT_TRUE(animator->IsTriggerSet("Crying"));
  EXPECT_EQ(animator->GetInteger("Animation"), 0);
  EXPECT_TRUE(character->tears->activeSelf());
  EXPECT_TRUE(character->isCrying());
  // 50 ticks of 0.02 s are 1 s, half of the 2 s in which _Clip rises to 1; the 52 further ticks
  // end at 2.04 s.
  w.Tick(0.02, 50);
  EXPECT_NEAR(Clip(), 0.5f, 0.02f);
  EXPECT_EQ(calls, 0);
  w.Tick(0.02, 52);
  EXPECT_FLOAT_EQ(Clip(), 1.0f);
  EXPECT_EQ(calls, 1);
  character->OnAnimationFinished();  // the clip's end event calls it as well, once
  character->OnAnimationFinished();
  // One call came from the timer and one from the first OnAnimationFinished; the second finds the
  // callback already used up.
  EXPECT_EQ(calls, 2);

  character->Idle();
  EXPECT_FALSE(character->tears->activeSelf());
  EXPECT_FALSE(character->isCrying());
}

TEST_F(CasualCharacterTest, SadAndHappyReactionsPickTheirExpressionAndVariant) {
  // Repeated because the choice is random: the sad variants lie between 0 and 12, and the happy
  // ones go no higher than 1.
  for (int i = 0; i < 20; ++i) {
    character->DoSadReaction(false, nullptr);
    EXPECT_TRUE(Face().rfind("face_angry", 0) == 0 || Face().rfind("face_shock", 0) == 0);
    EXPECT_GE(animator->GetInteger("Animation"), 0);
    EXPECT_LE(animator->GetInteger("Animation"), 12);
    character->DoHappyReaction(nullptr);
    EXPECT_EQ(Face().rfind("face_laugh", 0), 0u);
    EXPECT_LE(animator->GetInteger("Animation"), 1);
  }
  EXPECT_TRUE(animator->IsTriggerSet("Sad"));
  EXPECT_TRUE(animator->IsTriggerSet("Happy"));
  EXPECT_FALSE(character->tears->activeSelf());
}

}  // namespace
}  // namespace game
