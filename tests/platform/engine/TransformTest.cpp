#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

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
  child.transform().SetLocalPosition({0, 0, 1});
  // Yaw 90 degrees turns forward (+Z) into +X.
  ExpectNear(child.transform().position(), {12, 0, 0});
  ExpectNear(child.transform().forward(), {1, 0, 0});
  child.transform().SetPosition({10, 0, 4});
  ExpectNear(child.transform().localPosition(), {-2, 0, 0});
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
  test::TestWorld w;
  GameObject& a = w->CreateGameObject("a");
  GameObject& b = w->CreateGameObject("b");
  GameObject& c = w->CreateGameObject("c");
  a.transform().SetLocalPosition({1, 2, 3});
  c.transform().SetLocalPosition({5, 5, 5});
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
