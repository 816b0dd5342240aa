/*
 * Checks a path that turns a travelled distance into a position and a direction along straight
 * segments. The fixture builds the path from point objects, and the tests sample it inside, at the
 * corners of and beyond its length. Degenerate paths get their own test, since normalising or
 * dividing by a zero length would give NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/track/SimpleVectorPath.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

class SimpleVectorPathTest : public ::testing::Test {
 protected:
  SimpleVectorPath& Path(const std::vector<glm::vec3>& positions) {
    rv::GameObject& object = w->CreateGameObject("Path");
    // An offset of its own lets the "no points" case show that an empty path answers with its
    // object's position.
    object.transform().SetPosition({0, 0, 9});
    auto& path = object.AddComponent<SimpleVectorPath>();
    for (const glm::vec3& p : positions) {
      rv::GameObject& point = w->CreateGameObject("Point", &object.transform());
      point.transform().SetPosition(p);
      path.points.emplace_back(point);
    }
    return path;
  }

  rv::test::TestWorld w;
};

TEST_F(SimpleVectorPathTest, WalksThePolylineAndClampsTheDistance) {
  SimpleVectorPath& path = Path({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
  // The two segments measure 10 and 5.
  EXPECT_FLOAT_EQ(path.totalLength(), 15.0f);
  struct Row {
    float distance;
    glm::vec3 position;
    glm::vec3 direction;
  };
  // Distances are clamped to 0 and 15, so -3 and 99 give the end points. At 10, the shared corner,
  // the direction is still the first segment's; 12 lies 2 into the second.
  const Row rows[] = {
      {-3, {0, 0, 0}, {1, 0, 0}},  {0, {0, 0, 0}, {1, 0, 0}},   {4, {4, 0, 0}, {1, 0, 0}},
      {10, {10, 0, 0}, {1, 0, 0}}, {12, {10, 2, 0}, {0, 1, 0}}, {99, {10, 5, 0}, {0, 1, 0}},
  };
  for (const Row& row : rows) {
    const auto result = path.GetPositionAndDirection(row.distance);
    EXPECT_EQ(result.position, row.position) << row.distance;
    EXPECT_EQ(result.direction, row.direction) << row.distance;
  }
}

TEST_F(SimpleVectorPathTest, DegeneratePathsGiveNoNaN) {
  struct Case {
    const char* name;
    std::vector<glm::vec3> points;
    glm::vec3 positionAtOne;
    glm::vec3 directionAtOne;
  };
  // Where no segment has any length the direction is zero. Otherwise the zero-length segment is
  // passed over, and distance 1 falls on the segment of length 4.
  const Case cases[] = {
      {"no points", {}, {0, 0, 9}, {0, 0, 0}},
      {"one point", {{2, 0, 0}}, {2, 0, 0}, {0, 0, 0}},
      {"two equal points", {{2, 0, 0}, {2, 0, 0}}, {2, 0, 0}, {0, 0, 0}},
      {"zero-length first segment", {{0, 0, 0}, {0, 0, 0}, {0, 0, 4}}, {0, 0, 1}, {0, 0, 1}},
      {"zero-length last segment", {{0, 0, 0}, {0, 0, 4}, {0, 0, 4}}, {0, 0, 1}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimpleVectorPath& path = Path(c.points);
    // Covers below the start, the start, inside, the exact end of the length-4 paths and far
    // beyond it.
    for (float distance : {-1.0f, 0.0f, 1.0f, 4.0f, 50.0f}) {
      const auto result = path.GetPositionAndDirection(distance);
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_FALSE(std::isnan(result.position[axis]));
        EXPECT_FALSE(std::isnan(result.direction[axis]));
      }
    }
    const auto atOne = path.GetPositionAndDirection(1.0f);
    EXPECT_EQ(atOne.position, c.positionAtOne);
    EXPECT_EQ(atOne.direction, c.directionAtOne);
  }
}

}  // namespace
}  // namespace game
