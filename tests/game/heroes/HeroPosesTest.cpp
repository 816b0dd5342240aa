#include <gtest/gtest.h>

#include <glm/vec4.hpp>
#include <string_view>

#include "game/heroes/HeroPoses.h"
#include "platform/engine/StatePoses.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

constexpr glm::vec3 kFeet{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kHead{0.0f, 1.8f, 0.0f};

// The poses the game gives a world's front end.
class StatePoseTest : public ::testing::Test {
 protected:
  StatePoseTest() { AddHeroPoses(*world); }

  glm::mat4 StatePose(std::string_view state, float t) {
    return rv::StatePoses::Find(*world)->At(state, t);
  }
  // Where the model's origin (its feet) and its head end up under the pose.
  glm::vec3 Moved(std::string_view state, float t, glm::vec3 point) {
    return glm::vec3(StatePose(state, t) * glm::vec4(point, 1.0f));
  }

  rv::test::TestWorld world;
};

TEST_F(StatePoseTest, UnknownAndIdleStatesLeaveTheModelAlone) {
  for (std::string_view state : {"", "Idle", "No Such State", "victory"}) {
    EXPECT_EQ(StatePose(state, 0.3f), glm::mat4(1.0f)) << state;
  }
}

TEST_F(StatePoseTest, VictoryHopsAndLandsAgain) {
  EXPECT_NEAR(Moved("Victory", 0.0f, kFeet).y, 0.0f, 1e-5f);
  EXPECT_GT(Moved("Victory", 0.125f, kFeet).y, 0.3f);
  EXPECT_NEAR(Moved("Victory", 0.25f, kFeet).y, 0.0f, 1e-5f);
  // Later loops repeat the first.
  EXPECT_NEAR(Moved("Victory", 7.125f, kFeet).y, Moved("Victory", 0.125f, kFeet).y, 1e-4f);
}

TEST_F(StatePoseTest, EachStateReadsAsItsOwnShape) {
  EXPECT_GT(Moved("Run", 0.25f, kFeet).y, Moved("Run", 0.0f, kFeet).y);
  EXPECT_LT(Moved("Swimming", 0.5f, kFeet).y, 0.0f);
  EXPECT_GT(Moved("Treading Water", 0.5f, kHead).z, 0.5f);                      // lying forward
  EXPECT_GT(Moved("Climbing", 0.0f, kHead).x, 0.3f);                            // leaning toward +x
  EXPECT_LT(Moved("Ice Slide", 0.0f, kHead).z, -0.3f);                          // leaning back
  EXPECT_EQ(Moved("Ice Slide", 0.0f, kFeet), Moved("Ice Slide", 0.4f, kFeet));  // no bob
  EXPECT_LT(Moved("LaserBlast", 0.25f, kFeet).z, 0.0f);                         // recoil
  EXPECT_GT(Moved("Smash", 0.5f, kFeet).z, 0.3f);                               // lunge
  EXPECT_NEAR(Moved("Smash", 1.0f, kFeet).z, 0.0f, 1e-5f);  // a finished smash is over
  EXPECT_LT(Moved("Defeat", 0.0f, kHead).y, 1.3f);          // slumped
  EXPECT_GT(Moved("Flutter", 0.0f, kFeet).y, 0.2f);         // hovering
}

TEST_F(StatePoseTest, SwingingSwaysBothWays) {
  const float firstHalf = Moved("Swinging", 0.25f, kFeet).z;
  const float secondHalf = Moved("Swinging", 0.75f, kFeet).z;
  EXPECT_LT(firstHalf, -0.3f);
  EXPECT_NEAR(secondHalf, -firstHalf, 1e-4f);
  EXPECT_NEAR(Moved("Swinging", 0.0f, kFeet).z, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace game
