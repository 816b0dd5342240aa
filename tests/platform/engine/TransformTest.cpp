/*
 * Checks how transforms combine parent and local poses, how they are re-parented and ordered, and
 * how Euler angles and look-at become directions. Each test builds objects in its own TestWorld,
 * changes them through the Transform setters and reads the result back at once, without running a
 * frame. Vectors go through ExpectNear because rotations bring float rounding, while parent links
 * and sibling indices are compared exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>
#include <vector>

#include "platform/engine/Transform.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

// The tolerance is absolute and suits small coordinates: above 1024 the spacing of floats alone is
// wider than 1e-4.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
  test::TestWorld w;
  GameObject& parent = w->CreateGameObject("parent");
  GameObject& child = w->CreateGameObject("child", &parent.transform());
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
  // 0), then (12, 0, 0).
  child.transform().SetLocalPosition({0, 0, 1});
  // Yaw 90 degrees turns forward (+Z) into +X.
  ExpectNear(child.transform().position(), {12, 0, 0});
  ExpectNear(child.transform().forward(), {1, 0, 0});
  // The setter must undo the parent's pose: the offset (0, 0, 4) turns back to (-4, 0, 0) and is
  // halved to (-2, 0, 0).
  child.transform().SetPosition({10, 0, 4});
  ExpectNear(child.transform().localPosition(), {-2, 0, 0});
}

// The world matrix a grandchild keeps must follow every change above it and to itself: compare
// it with the matrix composed from the local poses after each change.
TEST(TransformTest, KeptWorldMatrixFollowsEveryChangeAboveAndAtTheTransform) {
  test::TestWorld w;
  GameObject& root = w->CreateGameObject("root");
  GameObject& middle = w->CreateGameObject("middle", &root.transform());
  GameObject& leaf = w->CreateGameObject("leaf", &middle.transform());
  GameObject& elsewhere = w->CreateGameObject("elsewhere");
  elsewhere.transform().SetLocalPosition({0, 5, 0});
  // A reference built from local poses and parent links, without the kept matrix. The chain is
  // gathered from the transform up and multiplied from the back, so the root's matrix stands
  // leftmost and acts last on a point.
  auto composed = [](const Transform& t) {
    glm::mat4 m(1.0f);
    std::vector<const Transform*> chain;
    for (const Transform* at = &t; at != nullptr; at = at->parent()) chain.push_back(at);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const Transform& at = **it;
      m = m * glm::translate(glm::mat4(1.0f), at.localPosition()) *
          glm::mat4_cast(at.localRotation()) * glm::scale(glm::mat4(1.0f), at.localScale());
    }
    return m;
  };
  // The changes build on one another, so their order matters: "elsewhere position" reaches the
  // leaf because the step before put middle there.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"root position",
       [&] {
         root.transform().SetLocalPosition({1, 2, 3});
       }},
      {"middle rotation",
       [&] {
         middle.transform().SetLocalEulerAngles({0, 45, 0});
       }},
      {"root scale",
       [&] {
         root.transform().SetLocalScale({2, 1, 2});
       }},
      {"leaf world position",
       [&] {
         leaf.transform().SetPosition({4, 0, 0});
       }},
      {"middle world rotation",
       [&] {
         middle.transform().SetRotation(QuatFromEuler({10, 0, 0}));
       }},
      {"leaf rotate",
       [&] {
         leaf.transform().Rotate({0, 30, 0});
       }},
      {"middle moved under another",
       [&] { middle.transform().SetParent(&elsewhere.transform(), false); }},
      {"elsewhere position",
       [&] {
         elsewhere.transform().SetLocalPosition({0, -1, 7});
       }},
      {"middle back to the root, kept", [&] { middle.transform().SetParent(&root.transform()); }},
      {"leaf to the scene root", [&] { leaf.transform().SetParent(nullptr, false); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    (void)leaf.transform().localToWorldMatrix();  // kept before the change
    change();
    const glm::mat4 kept = leaf.transform().localToWorldMatrix();
    const glm::mat4 fresh = composed(leaf.transform());
    for (int c = 0; c < 4; ++c) ExpectNear(glm::vec3(kept[c]), glm::vec3(fresh[c]));
    ExpectNear(leaf.transform().TransformPoint({1, 1, 1}), glm::vec3(kept * glm::vec4(1, 1, 1, 1)));
  }
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
  test::TestWorld w;
  GameObject& a = w->CreateGameObject("a");
  GameObject& b = w->CreateGameObject("b");
  GameObject& c = w->CreateGameObject("c");
  a.transform().SetLocalPosition({1, 2, 3});
  c.transform().SetLocalPosition({5, 5, 5});
  // Keeping the world position gives c the local position (5, 5, 5) - (1, 2, 3) = (4, 3, 2). The
  // next call keeps those local numbers instead, and under b at the origin they become the world
  // position.
  c.transform().SetParent(&a.transform(), true);
  ExpectNear(c.transform().position(), {5, 5, 5});
  c.transform().SetParent(&b.transform(), false);
  ExpectNear(c.transform().position(), {4, 3, 2});
  EXPECT_EQ(&b.transform().Find("c")->gameObject(), &c);
  c.transform().SetParent(nullptr);
  EXPECT_EQ(w->activeScene().rootObjects().back(), &c);
}

TEST(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
  test::TestWorld w;
  GameObject& a = w->CreateGameObject("a");
  GameObject& b = w->CreateGameObject("b", &a.transform());
  // Accepting this would close a loop of parents, and a walk up to the root would never end.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST(TransformTest, EulerAnglesRoundTripAndLookAtFacesTheTarget) {
  const glm::vec3 angles{30, 120, 45};
  ExpectNear(EulerFromQuat(QuatFromEuler(angles)), angles);
  test::TestWorld w;
  GameObject& o = w->CreateGameObject("o");
  o.transform().LookAt({0, 0, -5});
  ExpectNear(o.transform().forward(), {0, 0, -1});
  // Tells a half turn about Y from one about X, which would also face -Z but leave the object
  // upside down.
  ExpectNear(o.transform().up(), {0, 1, 0});
}

TEST(TransformTest, SiblingOrderCanBeChanged) {
  test::TestWorld w;
  GameObject& p = w->CreateGameObject("p");
  GameObject& a = w->CreateGameObject("a", &p.transform());
  GameObject& b = w->CreateGameObject("b", &p.transform());
  b.transform().SetAsFirstSibling();
  EXPECT_EQ(p.transform().GetChild(0), &b.transform());
  a.transform().SetSiblingIndex(0);
  EXPECT_EQ(a.transform().GetSiblingIndex(), 0);
  EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace rv
