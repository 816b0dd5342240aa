/*
 * Checks that events, the haptic timer, counters, instances and lists each belong to one world. A
 * new world becomes the current one, and the earlier one is current again when it ends. Touch
 * changes this state and ExpectFresh expects the defaults, so a new kind of per-world state needs
 * a line in both.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/core/GameEvents.h"
#include "game/core/HapticUtil.h"
#include "game/core/PerWorld.h"
#include "game/core/WorldInstance.h"
#include "game/core/WorldList.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace game {
namespace {

class Marker final : public rv::Component {};

// These globals only give access; the values live with the worlds, so nothing carries over between
// tests.
PerWorld<int> g_counter;
WorldInstance<Marker> g_instance;
WorldList<Marker> g_list;

// Changes every kind of per-world state in the current world.
void Touch(rv::World& world, Marker*& marker) {
  // This acts on the current world, while the marker is created in `world`, so `world` must be the
  // current one.
  GameEvents::EnterLevelBegin();
  HapticUtil::lastLimitedHaptic = 7.0f;
  *g_counter = 3;
  marker = &world.CreateGameObject("Marker").AddComponent<Marker>();
  g_instance = marker;
  g_list.push_back(marker);
}

void ExpectFresh() {
  EXPECT_EQ(GameEvents::gameState, GameState::LOADING);
  EXPECT_EQ(GameEvents::onLevelBegin.subscriberCount(), 0u);
  EXPECT_EQ(HapticUtil::lastLimitedHaptic.get(), 0.0f);
  EXPECT_EQ(*g_counter, 0);
  EXPECT_FALSE(g_instance);
  EXPECT_TRUE(g_list.empty());
}

TEST(GameWorldStateTest, TwoWorldsNeverSeeEachOthersState) {
  rv::World first;
  Marker* marker = nullptr;
  Touch(first, marker);
  int raised = 0;
  auto subscription = GameEvents::onLevelComplete.Subscribe([&](LevelCompleteState) { ++raised; });
  {
    rv::World second;  // now the current world
    ExpectFresh();
    // Raises the event of the second world's hub, so the first world's subscriber is not called.
    GameEvents::EnterLevelComplete(LevelCompleteState::AI_WINS);
    EXPECT_EQ(raised, 0);
    *g_counter = 9;
    // The first world's state stays reachable by name.
    EXPECT_EQ(g_counter.In(first), 3);
    EXPECT_EQ(g_instance.In(first).get(), marker);
  }
  // The first world is current again, its state as it was.
  EXPECT_EQ(GameEvents::gameState, GameState::PLAYING);
  EXPECT_EQ(HapticUtil::lastLimitedHaptic.get(), 7.0f);
  EXPECT_EQ(*g_counter, 3);
  EXPECT_EQ(g_instance.get(), marker);
  ASSERT_EQ(g_list.size(), 1u);
  EXPECT_EQ(g_list[0].get(), marker);
  GameEvents::EnterLevelComplete(LevelCompleteState::AI_WINS);
  EXPECT_EQ(raised, 1);
}

TEST(GameWorldStateTest, AWorldInThePlaceOfAnEndedOneStartsFresh) {
  std::optional<rv::World> world;
  world.emplace();
  Marker* marker = nullptr;
  Touch(*world, marker);
  auto subscription = GameEvents::onReset.Subscribe([] {});
  world.reset();
  EXPECT_FALSE(subscription.active()) << "the event went with its world";
  world.emplace();  // most likely at the same address
  // State looked up by address alone would bring back the ended world's values here.
  ExpectFresh();
}

}  // namespace
}  // namespace game
