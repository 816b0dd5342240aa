// Answers the engine keeps between frames (a subtree's components, a shape's world box) must
// follow every change that could make them wrong: each is compared with a fresh answer after
// each kind of change.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/ComponentsUnder.h"
#include "platform/engine/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

using Change = std::pair<const char*, std::function<void()>>;

TEST(KeptAnswersTest, ComponentsUnderARootFollowEveryStructureChange) {
  // The tree is root over arm and leg, with hand under arm; `outside` starts apart and is moved in
  // later.
  test::TestWorld w;
  GameObject& root = w->CreateGameObject("root");
  GameObject& arm = w->CreateGameObject("arm", &root.transform());
  GameObject& hand = w->CreateGameObject("hand", &arm.transform());
  GameObject& leg = w->CreateGameObject("leg", &root.transform());
  GameObject& outside = w->CreateGameObject("outside");
  for (GameObject* part : {&root, &arm, &hand, &leg, &outside}) part->AddComponent<MeshRenderer>();
  // Set by one change and destroyed by the next, so the list cannot be reordered freely.
  Component* extra = nullptr;
  // Changes pile up on one tree. Destroying takes two entries, the call and the tick that removes
  // the target, because the answer is compared at both moments.
  const std::vector<Change> changes = {
      {"nothing", [] {}},
      {"component added", [&] { extra = &hand.AddComponent<MeshRenderer>(); }},
      {"component destroyed", [&] { w->Destroy(*extra); }},
      {"destroyed component removed", [&] { w.Tick(); }},
      {"branch deactivated", [&] { arm.SetActive(false); }},
      {"branch activated", [&] { arm.SetActive(true); }},
      {"object moved in", [&] { outside.transform().SetParent(&hand.transform()); }},
      {"siblings reordered", [&] { leg.transform().SetSiblingIndex(0); }},
      {"object moved out", [&] { outside.transform().SetParent(nullptr); }},
      {"child created",
       [&] { w->CreateGameObject("toe", &leg.transform()).AddComponent<MeshRenderer>(); }},
      {"object destroyed", [&] { w->Destroy(arm); }},
      {"destroyed object removed", [&] { w.Tick(); }},
      {"object destroyed at once", [&] { w->DestroyImmediate(leg); }},
  };
  // One instance serves the whole loop, so an answer kept from an earlier change would show up as
  // a mismatch.
  ComponentsUnder<MeshRenderer> kept;
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    (void)kept.Of(root);  // kept before the change
    change();
    // The comparison includes order, which is what makes the reordered siblings count as a change.
    EXPECT_EQ(kept.Of(root), root.GetComponentsInChildren<MeshRenderer>());
  }
}

TEST(KeptAnswersTest, ShapeBoundsFollowTheShapeAndEveryTransformAbove) {
  test::TestWorld w;
  GameObject& root = w->CreateGameObject("root");
  GameObject& shapeObject = w->CreateGameObject("shape", &root.transform());
  MeshRenderer& shape = shapeObject.AddComponent<MeshRenderer>();
  shape.size = {2, 1, 4};
  // Works out the box from the transformed corners without using bounds(), so it cannot repeat a
  // stale answer.
  const auto fresh = [&] {
    // Starts inside out, so the first corner replaces both limits.
    Bounds box{glm::vec3(1e30f), glm::vec3(-1e30f)};
    for (int corner = 0; corner < MeshRenderer::kCorners; ++corner) {
      const glm::vec3 point = shapeObject.transform().TransformPoint(shape.LocalCorner(corner));
      box.min = glm::min(box.min, point);
      box.max = glm::max(box.max, point);
    }
    return box;
  };
  // Each change adds to those before it. With the box centred on the origin, size (2, 1, 4) moved
  // by (3, 0, -2) spans x from 2 to 4 and z from -4 to 0; turning the parent by 30 degrees then
  // widens x to 2 * (cos 30 + 2 * sin 30), about 3.73.
  const std::vector<Change> changes = {
      {"nothing", [] {}},
      {"parent moved",
       [&] {
         root.transform().SetLocalPosition({3, 0, -2});
       }},
      {"parent turned",
       [&] {
         root.transform().SetLocalEulerAngles({0, 30, 0});
       }},
      {"shape scaled",
       [&] {
         shapeObject.transform().SetLocalScale({1, 2, 1});
       }},
      {"size changed",
       [&] {
         // Size and centre are plain fields written without a call, so the kept box has to notice
         // the new values by itself.
         shape.size = {1, 1, 1};
       }},
      {"centre changed",
       [&] {
         shape.center = {0, 0.5f, 0};
       }},
      {"re-parented", [&] { shapeObject.transform().SetParent(nullptr, false); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    (void)shape.bounds();  // kept before the change
    change();
    const Bounds kept = shape.bounds();
    // Computed after the change, from the transforms as they now stand.
    const Bounds expected = fresh();
    for (int axis = 0; axis < 3; ++axis) {
      // A small tolerance, since the two ways of computing the box may round differently.
      EXPECT_NEAR(kept.min[axis], expected.min[axis], 1e-4f);
      EXPECT_NEAR(kept.max[axis], expected.max[axis], 1e-4f);
    }
  }
}

}  // namespace
}  // namespace rv
