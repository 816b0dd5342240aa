// The race runner's whole level cycle, many times over in one session: what a level builds for
// its screens must go with it, or a long session grows (and slows) level by level.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/LevelCycleDriver.h"
#include "game/core/GameEvents.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/sdks/SimAdNetwork.h"

namespace app {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// The objects of every interface tree (a root object with a Canvas and all below it).
std::size_t InterfaceObjects(rv::World& world) {
  std::size_t count = 0;
  const std::function<void(const rv::Transform&)> add = [&](const rv::Transform& node) {
    ++count;
    for (const rv::Transform* child : node.children()) add(*child);
  };
  for (const auto& scene : world.scenes()) {
    for (const rv::GameObject* root : scene->rootObjects()) {
      if (root->GetComponent<rv::Canvas>() != nullptr) add(root->transform());
    }
  }
  return count;
}

// One level as the race runner plays it: upgrades, the race, then the screens back to the menu.
bool PlayLevel(LevelCycleDriver& driver) {
  if (!driver.ReachMenu()) return false;
  driver.BuyUpgrades();
  if (!driver.BeginRace()) return false;
  const bool ended = driver.PlayRace();
  const bool won = ended && *driver.outcome() == game::LevelCompleteState::PLAYER_WINS;
  return won ? driver.CollectWin(CollectKind::Triple) : driver.ReturnAfterLoss(!ended);
}

// A bot that never switches heroes loses every race, so every level has the same heroes, track
// and screens (a winning player's levels bring more hero buttons and, until every hero is won,
// the next hero's figure): after fifty the interface must hold what it held after the first. (The
// track's objects differ from try to try, so the world's count moves within a band.)
TEST(LongSessionTest, FiftyLevelsLeaveAsManyInterfaceObjectsAsTheFirst) {
  rv::Camera::SetScreenSize(kWidth, kHeight);
  GameSessionSettings settings;
  settings.contentDir = RV_CONTENT_DIR;
  std::string error;
  auto session = GameSession::Open(settings, error);
  ASSERT_NE(session, nullptr) << error;
  rv::World& world = session->world();
  auto driver = LevelCycleDriver::Headless(world, {kWidth, kHeight});
  driver->AddBot(BotKind::Idle, 1);
  const rv::SimAdNetwork* network = session->adNetwork().get();
  driver->taps().SetCover([network] { return network->Presentation().has_value(); });

  std::size_t afterFirst = 0;
  for (int level = 1; level <= 50; ++level) {
    ASSERT_TRUE(PlayLevel(*driver)) << "level " << level;
    ASSERT_TRUE(driver->ReachMenu()) << "level " << level;
    if (level == 1) afterFirst = InterfaceObjects(world);
  }
  EXPECT_GT(afterFirst, 0u);
  EXPECT_EQ(InterfaceObjects(world), afterFirst);
}

}  // namespace
}  // namespace app
