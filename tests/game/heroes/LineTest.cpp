/*
 * Checks the components that draw a line from a hand to a fixed point, and the one that turns an
 * ice blast towards its target. Each test places objects, lets the world tick, and reads the
 * renderer's points or the object's direction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>

#include "game/heroes/IceBlastRotation.h"
#include "game/heroes/Laser.h"
#include "game/heroes/Web.h"
#include "game/heroes/WebBlack.h"
#include "platform/engine/LineRenderer.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

class LineTest : public ::testing::Test {
 public:
  // The LineRenderer is added first, so it is already on the object when the line component
  // arrives. Both end points are set before the first tick uses them.
  template <class Line>
  Line& Make(rv::GameObject& hand) {
    rv::GameObject& object = w->CreateGameObject("Line");
    object.AddComponent<rv::LineRenderer>();
    auto& line = object.AddComponent<Line>();
    line.point1 = rv::Ref<rv::GameObject>(hand);
    line.point2 = {5, 6, 0};
    return line;
  }

 protected:
  rv::test::TestWorld w;
};

TEST_F(LineTest, LinesRunFromTheirMovingNodeToTheirFixedPointInTheirColour) {
  struct Case {
    const char* name;
    // The makers return Web&, to which WebBlack and Laser convert as derived classes, so one loop
    // can test the three.
    std::function<Web&(LineTest&, rv::GameObject&)> make;
    rv::Color color;
  };
  const Case cases[] = {
      {"web", [](LineTest& t, rv::GameObject& h) -> Web& { return t.Make<Web>(h); }, {1, 1, 1, 1}},
      {"black web",
       [](LineTest& t, rv::GameObject& h) -> Web& { return t.Make<WebBlack>(h); },
       {0, 0, 0, 1}},
      {"laser",
       [](LineTest& t, rv::GameObject& h) -> Web& { return t.Make<Laser>(h); },
       {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rv::GameObject& hand = w->CreateGameObject("Hand");
    hand.transform().SetPosition({1, 2, 3});
    Web& web = c.make(*this, hand);
    w.Tick(0.02);

    ASSERT_TRUE(web.line);
    rv::LineRenderer& line = *web.line;
    ASSERT_EQ(line.positionCount(), 2u);
    EXPECT_EQ(line.GetPosition(0), glm::vec3(1, 2, 3));
    EXPECT_EQ(line.GetPosition(1), glm::vec3(5, 6, 0));
    EXPECT_EQ(line.startWidth, 0.1f);
    EXPECT_EQ(line.endWidth, 0.1f);
    EXPECT_EQ(line.sharedMaterial->shader(), Web::kShader);
    EXPECT_EQ(line.sharedMaterial->color(), c.color);

    // Only the hand moves. The first point has to follow it on the next tick.
    hand.transform().SetPosition({2, 2, 3});
    w.Tick(0.02);
    EXPECT_EQ(line.GetPosition(0), glm::vec3(2, 2, 3));
  }
}

TEST_F(LineTest, IceBlastLooksTwoUnitsAheadOfItsTarget) {
  rv::GameObject& racer = w->CreateGameObject("Racer");
  racer.transform().SetPosition({0, 0, 0});
  racer.transform().SetForward({1, 0, 0});
  rv::GameObject& blast = w->CreateGameObject("Blast");
  blast.transform().SetPosition({-2, 4, 0});
  blast.AddComponent<IceBlastRotation>().targetRoot = rv::Ref<rv::GameObject>(racer);

  w.Tick(0.02);

  // The racer stands at the origin facing +x, so the aim point is (2, 0, 0). From (-2, 4, 0) that
  // is the direction (4, -4, 0), and a dot product of 1 means both unit vectors agree.
  const glm::vec3 expected = glm::normalize(glm::vec3(2, 0, 0) - glm::vec3(-2, 4, 0));
  EXPECT_NEAR(glm::dot(blast.transform().forward(), expected), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace game
