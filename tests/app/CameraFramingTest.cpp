// The race camera on the shipped content: over many seeded levels both racers stay wholly inside a
// portrait frame with a margin and clear of the HUD's level bar and hero buttons, frame by frame,
// and no opaque shape of the track stands between the camera and the player's racer for more than
// a short moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/LevelCycleDriver.h"
#include "game/core/GameEvents.h"
#include "game/feedback/SeeThroughOccluders.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProgress.h"
#include "game/racers/AICharacter.h"
#include "game/racers/PlayerCharacter.h"
#include "game/screens/UIHudScreen.h"
#include "game/track/RizuvIzerTrackBuilder.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/World.h"

namespace app {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kLevels = 30;
// On the 720 pixel width this is 21.6 pixels, and the same distance is required at the top and
// bottom.
constexpr float kMargin = 0.03f;  // of the frame's width, on every side
// Two minutes at 60 frames a second, 7200 frames; a race that reaches this count fails the test
// instead of looping on.
constexpr int kMaxRaceFrames = 60 * 120;
constexpr int kLongestHiddenFrames = 15;  // a quarter of a second

// Starts inside out, with min above max, so the first point merged in sets both corners. A racer
// without an enabled mesh leaves it that way, which is what empty() detects.
struct ScreenBox {
  glm::vec2 min{1e9f};
  glm::vec2 max{-1e9f};
  bool empty() const { return min.x > max.x; }
  // The comparisons are strict, so a box that only touches the edge of a rectangle does not meet
  // it.
  bool Meets(const rv::UiRect& rect) const {
    return min.x < rect.max().x && max.x > rect.min.x && min.y < rect.max().y && max.y > rect.min.y;
  }
};

// The screen rectangles of the HUD that a racer must not be drawn under: the level bar and the
// hero buttons.
std::vector<rv::UiRect> HudRects(rv::World& world) {
  std::vector<rv::UiRect> rects;
  const game::UIHudScreen* hud = game::UIHudScreen::instance.In(world).get();
  // A hidden HUD covers nothing, so the frame is then checked against the margins alone.
  if (hud == nullptr || !hud->gameObject().activeInHierarchy()) return rects;
  if (const auto* bar = hud->gameObject().GetComponentInChildren<game::LevelProgress>())
    if (const auto* rect = bar->gameObject().GetComponent<rv::RectTransform>())
      rects.push_back(rect->ScreenRect());
  for (const rv::Ref<rv::GameObject>& button : hud->actionButtons)
    if (button && button->activeInHierarchy())
      if (const auto* rect = button->GetComponent<rv::RectTransform>())
        rects.push_back(rect->ScreenRect());
  return rects;
}

// The screen rectangle of every enabled mesh under a racer.
ScreenBox ScreenBoundsOf(const rv::GameObject& racer, const rv::Camera& camera) {
  const std::vector<rv::MeshRenderer*> meshes = racer.GetComponentsInChildren<rv::MeshRenderer>();
  ScreenBox box;
  for (const rv::MeshRenderer* mesh : meshes) {
    if (!mesh->enabled() || !mesh->gameObject().activeInHierarchy()) continue;
    const glm::mat4 toWorld = mesh->transform().localToWorldMatrix();
    // The corners of the mesh's local box are projected one by one, because after rotation and
    // perspective any of them may be the outermost on screen. The result encloses the box and can
    // be a little larger than the drawn shape.
    for (int corner = 0; corner < rv::MeshRenderer::kCorners; ++corner) {
      const glm::vec3 world(toWorld * glm::vec4(mesh->LocalCorner(corner), 1.0f));
      glm::vec3 screen = camera.WorldToScreenPoint(world);
      // A point behind the camera is as far out of the frame as it gets.
      if (screen.z <= camera.nearClipPlane) screen = glm::vec3(-1e6f, -1e6f, 0.0f);
      box.min = glm::min(box.min, glm::vec2(screen));
      box.max = glm::max(box.max, glm::vec2(screen));
    }
  }
  return box;
}

// Gathered over all the levels of the run. Counts are per frame, not per racer, and the two texts
// keep just the first miss, which is the one the failure message shows.
struct Framing {
  int framesChecked = 0;
  int framesOutside = 0;
  int framesUnderHud = 0;
  float worstInset = 1e9f;  // the least distance of a racer's box to the frame's edge, pixels
  int hiddenRun = 0;        // frames in a row with the player's racer behind an opaque shape
  int longestHidden = 0;
  std::string firstMiss;
  std::string firstUnderHud;
};

// Whether an opaque shape of the track lies across the camera's sight of the player's racer.
bool PlayerHidden(rv::World& world, const rv::Camera& camera) {
  const game::PlayerCharacter* racer = game::PlayerCharacter::instance.In(world).get();
  const rv::GameObject* player = racer != nullptr ? &racer->gameObject() : nullptr;
  const game::GameManager* game = game::GameManager::instance.In(world).get();
  // Without a player, a game manager or a track there is nothing to judge, and the frame counts as
  // in sight, which also ends a hidden run.
  if (player == nullptr || game == nullptr || !game->trackBuilder) return false;
  const glm::vec3 eye = camera.transform().position();
  const std::vector<glm::vec3> sight = game::SeeThroughOccluders::SightPoints(*player);
  for (const rv::MeshRenderer* mesh :
       game->trackBuilder->gameObject().GetComponentsInChildren<rv::MeshRenderer>()) {
    // A mesh without a material counts as opaque. One whose colour has an alpha below 1 does not
    // hide the racer, however little it lets through.
    const bool opaque = !mesh->sharedMaterial || mesh->sharedMaterial->color().a >= 1.0f;
    if (mesh->enabled() && opaque && game::SeeThroughOccluders::Blocks(*mesh, eye, sight))
      return true;
  }
  return false;
}

void CheckSight(rv::World& world, const rv::Camera& camera, Framing& framing) {
  // Ten hidden frames, one clear and four hidden take the run to 10, 0 and then 4, while the
  // longest stays 10. Short separate covers are therefore not added together.
  framing.hiddenRun = PlayerHidden(world, camera) ? framing.hiddenRun + 1 : 0;
  framing.longestHidden = std::max(framing.longestHidden, framing.hiddenRun);
}

void CheckFrame(rv::World& world, int level, int frame, Framing& framing) {
  const rv::Camera* camera = rv::Camera::main(world);
  // A frame without a main camera is left out of framesChecked, so the minimum asserted at the end
  // of the test catches a run that checked hardly anything.
  if (camera == nullptr) return;
  std::vector<const rv::GameObject*> racers;
  // The rivals go in first and the player last, because the miss text below reads the player's
  // position from racers.back().
  for (const rv::Ref<game::AICharacter>& rival : game::AICharacter::objects.In(world))
    if (rival) racers.push_back(&rival->gameObject());
  if (const game::PlayerCharacter* player = game::PlayerCharacter::instance.In(world).get())
    racers.push_back(&player->gameObject());
  const float margin = kMargin * kWidth;
  const std::vector<rv::UiRect> hud = HudRects(world);
  bool outside = false;
  bool underHud = false;
  for (const rv::GameObject* racer : racers) {
    const ScreenBox box = ScreenBoundsOf(*racer, *camera);
    if (box.empty()) continue;
    for (const rv::UiRect& rect : hud) {
      if (!box.Meets(rect)) continue;
      underHud = true;
      if (framing.firstUnderHud.empty())
        framing.firstUnderHud =
            "level " + std::to_string(level) + " frame " + std::to_string(frame) + " " +
            racer->name() + " box " + std::to_string(box.min.x) + "," + std::to_string(box.min.y) +
            " - " + std::to_string(box.max.x) + "," + std::to_string(box.max.y) + " under " +
            std::to_string(rect.min.x) + "," + std::to_string(rect.min.y) + " - " +
            std::to_string(rect.max().x) + "," + std::to_string(rect.max().y);
    }
    // The smallest of the four gaps to the frame's edges, negative once the box sticks out. A box
    // from 30 to 700 across and 200 to 600 in height has gaps of 30, 200, 20 and 680, so the inset
    // is 20 and misses the margin of 21.6.
    const float inset = std::min({box.min.x, box.min.y, kWidth - box.max.x, kHeight - box.max.y});
    framing.worstInset = std::min(framing.worstInset, inset);
    if (inset < margin) {
      outside = true;
      if (framing.firstMiss.empty()) {
        framing.firstMiss = "level " + std::to_string(level) + " frame " + std::to_string(frame) +
                            " " + racer->name() + " box " + std::to_string(box.min.x) + "," +
                            std::to_string(box.min.y) + " - " + std::to_string(box.max.x) + "," +
                            std::to_string(box.max.y) + " at " +
                            std::to_string(racer->transform().position().x) + "," +
                            std::to_string(racer->transform().position().y) + " player at " +
                            std::to_string(racers.back()->transform().position().x);
      }
    }
  }
  ++framing.framesChecked;
  if (outside) ++framing.framesOutside;
  if (underHud) ++framing.framesUnderHud;
  CheckSight(world, *camera, framing);
}

TEST(CameraFramingTest, BothRacersStayFramedClearOfTheHudAndThePlayerInSightOverSeededLevels) {
  // The insets are measured against kWidth and kHeight, so the camera has to project to the same
  // size, as does the driver made below.
  rv::Camera::SetScreenSize(kWidth, kHeight);
  GameSessionSettings settings;
  settings.contentDir = RV_CONTENT_DIR;
  settings.seed = 7;
  std::string error;
  auto session = GameSession::Open(settings, error);
  ASSERT_TRUE(session) << error;
  auto driver = LevelCycleDriver::Headless(session->world(), {kWidth, kHeight});
  driver->AddBot(BotKind::Human, 7);

  Framing framing;
  for (int level = 0; level < kLevels; ++level) {
    ASSERT_TRUE(driver->ReachMenu()) << "level " << level;
    ASSERT_TRUE(driver->BeginRace()) << "level " << level;
    int frame = 0;
    // The step comes before the check, so the frame in which the race ends is checked too,
    // although the state has already left PLAYING.
    while (game::GameEvents::gameState == game::GameState::PLAYING && frame < kMaxRaceFrames) {
      driver->Step();
      CheckFrame(session->world(), level, frame++, framing);
    }
    ASSERT_LT(frame, kMaxRaceFrames) << "level " << level << " never ended";
    // Both branches have to finish the result screens, since the next round begins by reaching the
    // menu again.
    if (driver->outcome() == game::LevelCompleteState::PLAYER_WINS) {
      ASSERT_TRUE(driver->CollectWin(CollectKind::Plain)) << "level " << level;
    } else {
      ASSERT_TRUE(driver->ReturnAfterLoss(false)) << "level " << level;
    }
  }
  // Guards the zero counts below against passing on an almost empty run: 30 levels must give more
  // than 1800 checked frames, an average of over a second each.
  EXPECT_GT(framing.framesChecked, kLevels * 60);
  EXPECT_EQ(framing.framesOutside, 0) << "first: " << framing.firstMiss;
  EXPECT_EQ(framing.framesUnderHud, 0) << "first: " << framing.firstUnderHud;
  EXPECT_LE(framing.longestHidden, kLongestHiddenFrames);
  // Written to the test report on a passing run as well, so a shrinking margin can be seen before
  // it reaches the limit.
  RecordProperty("worstInsetPixels", std::to_string(framing.worstInset));
  RecordProperty("longestHiddenFrames", std::to_string(framing.longestHidden));
}

}  // namespace
}  // namespace app
