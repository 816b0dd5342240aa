#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Screenshot.h"
#include "game/feedback/WinCelebration.h"
#include "game/racers/AICharacter.h"
#include "game/racers/PlayerCharacter.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/World.h"

// Who is who in the race and who won, read off shipped-content frames at the portrait size the
// game ships at: the ring under each racer shows its own colour, and the finish of a won race
// bursts into confetti around the winner under a crown.
namespace app {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

using Rgb = std::array<float, 3>;

Rgb PixelAt(const Screenshot& shot, glm::vec2 point) {
  const int x = static_cast<int>(point.x);
  const int y = static_cast<int>(point.y);
  if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return {-1, -1, -1};
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) +
                          static_cast<std::size_t>(x)) *
                         4;
  return {shot.rgba[at] / 255.0f, shot.rgba[at + 1] / 255.0f, shot.rgba[at + 2] / 255.0f};
}

float Distance(const Rgb& a, const Rgb& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The hue of a colour as its share of each channel: lighting scales a colour, not its shares.
Rgb Shares(const Rgb& c) {
  const float sum = c[0] + c[1] + c[2] + 1e-4f;
  return {c[0] / sum, c[1] / sum, c[2] / sum};
}

Rgb ToRgb(const rv::Color& c) { return {c.r, c.g, c.b}; }

bool SameHue(const Rgb& seen, const Rgb& wanted) {
  return seen[0] >= 0.0f && Distance(Shares(seen), Shares(wanted)) < 0.1f;
}

ScreenshotRequest Request(ShotStage stage, int frames) {
  ScreenshotRequest request;
  request.contentDir = RV_CONTENT_DIR;
  request.stage = stage;
  request.frames = frames;
  request.width = kWidth;
  request.height = kHeight;
  return request;
}

// A racer's ring: where its fill shows on the screen, sampled round the racer's feet between the
// body and the ring's edge, and the fill's colour.
struct SeenRing {
  std::vector<glm::vec2> samples;
  Rgb color{-1, -1, -1};
};

SeenRing SeeRing(const rv::GameObject& racer, const std::string& ringName,
                 const rv::Camera& camera) {
  SeenRing seen;
  const rv::GameObject* fill = nullptr;
  for (const rv::MeshRenderer* mesh : racer.GetComponentsInChildren<rv::MeshRenderer>()) {
    const rv::Transform* parent = mesh->transform().parent();
    if (parent != nullptr && parent->gameObject().name() == ringName &&
        mesh->gameObject().name() == "Fill")
      fill = &mesh->gameObject();
  }
  if (fill == nullptr) return seen;
  const auto* mesh = fill->GetComponent<rv::MeshRenderer>();
  seen.color = ToRgb(mesh->sharedMaterial->color());
  const float radius = 0.42f * mesh->size.x;  // inside the fill's edge, outside the body
  const glm::vec3 top = fill->transform().position() + glm::vec3(0, 0.5f * mesh->size.y, 0);
  for (int step = 0; step < 24; ++step) {
    const float angle = 6.2831853f * static_cast<float>(step) / 24.0f;
    const glm::vec3 point = top + radius * glm::vec3(std::cos(angle), 0, std::sin(angle));
    seen.samples.push_back(glm::vec2(camera.WorldToScreenPoint(point)));
  }
  return seen;
}

float ShareShowing(const Screenshot& shot, const std::vector<glm::vec2>& points, const Rgb& hue) {
  int hits = 0;
  for (const glm::vec2& point : points) hits += SameHue(PixelAt(shot, point), hue) ? 1 : 0;
  return points.empty() ? 0.0f : static_cast<float>(hits) / static_cast<float>(points.size());
}

class RaceCelebrationTest : public testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { setenv("LP_NUM_THREADS", "0", 0); }
};

// At the start of the race, side by side, and later, when they have drawn apart.
TEST_P(RaceCelebrationTest, EachRacerStandsOnARingOfItsOwnColour) {
  SeenRing player, rival;
  ScreenshotRequest request = Request(ShotStage::Race, GetParam());
  request.inspect = [&](rv::World& world) {
    const rv::Camera* camera = rv::Camera::main(world);
    ASSERT_NE(camera, nullptr);
    if (const auto* racer = game::PlayerCharacter::instance.get())
      player = SeeRing(racer->gameObject(), "PlayerRing", *camera);
    for (const auto& ai : game::AICharacter::objects) {
      if (ai) rival = SeeRing(ai->gameObject(), "RivalRing", *camera);
    }
  };
  const Screenshot shot = TakeScreenshot(request);
  ASSERT_EQ(shot.error, "");
  ASSERT_FALSE(player.samples.empty()) << "the player's racer has a ring";
  ASSERT_FALSE(rival.samples.empty()) << "the rival has a ring";
  EXPECT_GT(Distance(Shares(player.color), Shares(rival.color)), 0.3f)
      << "the two rings differ in hue, not only in brightness";

  EXPECT_GT(ShareShowing(shot, player.samples, player.color), 0.6f) << "the player's ring shows";
  EXPECT_GT(ShareShowing(shot, rival.samples, rival.color), 0.6f) << "the rival's ring shows";
  EXPECT_LT(ShareShowing(shot, player.samples, rival.color), 0.1f);
  EXPECT_LT(ShareShowing(shot, rival.samples, player.color), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Frames, RaceCelebrationTest, testing::Values(60, 420),
                         [](const testing::TestParamInfo<int>& param) {
                           return "AfterFrame" + std::to_string(param.param);
                         });

// Pixels within `radius` of the point showing each colour, one count per colour.
std::vector<int> CountsAround(const Screenshot& shot, glm::vec2 centre, float radius,
                              const std::vector<Rgb>& colors) {
  std::vector<int> counts(colors.size(), 0);
  for (float y = centre.y - radius; y <= centre.y + radius; y += 1.0f) {
    for (float x = centre.x - radius; x <= centre.x + radius; x += 1.0f) {
      if (std::hypot(x - centre.x, y - centre.y) > radius) continue;
      const Rgb seen = PixelAt(shot, {x, y});
      if (seen[0] < 0.0f) continue;
      for (std::size_t i = 0; i < colors.size(); ++i)
        counts[i] += Distance(seen, colors[i]) < 0.12f ? 1 : 0;
    }
  }
  return counts;
}

struct Finish {
  bool celebrating = false;
  bool playerWon = false;
  glm::vec2 player{-1};
  glm::vec2 winner{-1};
  glm::vec2 crown{-1};
  std::vector<Rgb> confetti;
  std::size_t liveParticles = 0;
};

// The celebration as the world holds it once the frame is drawn.
Finish SeeFinish(rv::World& world) {
  Finish seen;
  const rv::Camera* camera = rv::Camera::main(world);
  const rv::GameObject* holder = world.Find("WinCelebration");
  const auto* celebration =
      holder != nullptr ? holder->GetComponent<game::WinCelebration>() : nullptr;
  if (camera == nullptr || celebration == nullptr) return seen;
  for (const rv::ParticleSystem* effect :
       celebration->burst->GetComponentsInChildren<rv::ParticleSystem>()) {
    seen.confetti.push_back(ToRgb(effect->startColor));
    seen.liveParticles += effect->particleCount();
  }
  const auto* player = game::PlayerCharacter::instance.get();
  if (player != nullptr)
    seen.player = glm::vec2(camera->WorldToScreenPoint(player->transform().position()));
  const rv::GameObject* winner = celebration->winner();
  if (winner == nullptr) return seen;
  seen.celebrating = true;
  seen.playerWon = player != nullptr && &player->gameObject() == winner;
  seen.winner = glm::vec2(camera->WorldToScreenPoint(winner->transform().position()));
  if (celebration->crown && celebration->crown->activeInHierarchy())
    seen.crown = glm::vec2(camera->WorldToScreenPoint(celebration->crown->transform().position()));
  return seen;
}

TEST(WinCelebrationTest, TheFinishOfAWonRaceBurstsIntoConfettiAroundTheWinner) {
  Finish race, win;
  Screenshot raceShot, winShot;
  {
    ScreenshotRequest request = Request(ShotStage::Race, 60);
    request.inspect = [&](rv::World& world) { race = SeeFinish(world); };
    raceShot = TakeScreenshot(request);
  }
  {
    ScreenshotRequest request = Request(ShotStage::Win, 0);
    request.inspect = [&](rv::World& world) { win = SeeFinish(world); };
    winShot = TakeScreenshot(request);
  }
  ASSERT_EQ(raceShot.error, "");
  ASSERT_EQ(winShot.error, "");
  EXPECT_FALSE(race.celebrating) << "nothing is celebrated during the race";
  EXPECT_EQ(race.liveParticles, 0u);
  ASSERT_TRUE(win.celebrating);
  EXPECT_TRUE(win.playerWon) << "the perfect bot's racer is celebrated";
  EXPECT_GT(win.liveParticles, 100u);

  // A sixth of the frame's width round the winner: the confetti colours show there in the win
  // frame, far more than round the player during the race (where the ring is yellow too).
  ASSERT_GE(win.confetti.size(), 4u);
  const float radius = kWidth / 6.0f;
  const std::vector<int> during = CountsAround(raceShot, race.player, radius, win.confetti);
  const std::vector<int> after = CountsAround(winShot, win.winner, radius, win.confetti);
  int colorsShown = 0;
  for (std::size_t i = 0; i < win.confetti.size(); ++i) {
    if (after[i] > during[i] + 150) ++colorsShown;
  }
  EXPECT_GE(colorsShown, static_cast<int>(win.confetti.size()) - 1)
      << "the burst's colours round the winner";

  // The crown floats above the winner's head: gold there.
  ASSERT_GE(win.crown.x, 0.0f) << "the crown is up";
  EXPECT_GT(win.crown.y, win.winner.y) << "above the winner on the screen";
  const std::vector<int> gold = CountsAround(winShot, win.crown, 20.0f, {{1.0f, 0.70f, 0.0f}});
  EXPECT_GT(gold[0], 100);
}

}  // namespace
}  // namespace app
