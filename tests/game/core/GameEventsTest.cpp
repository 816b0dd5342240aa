/*
 * Checks how the Enter operations move the game between states and which events they raise. Level
 * begin, level complete and reset are guarded: each does nothing when the game is already in its
 * target state. Unlocks and hero changes raise in every state and leave it alone. The state is set
 * before the handlers run, so a handler reads the new one. State and subscribers belong to the
 * current world, which is why the fixture replaces the world to start over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/core/GameEvents.h"
#include "game/heroes/Hero.h"
#include "platform/engine/World.h"

namespace game {
namespace {

// Lets a table row name a guarded operation; Apply turns it into the call.
enum class Operation { LevelBegin, LevelComplete, Reset };

class GameEventsTest : public ::testing::Test {
 protected:
  // Every world has its own hub: a fresh one starts LOADING with no subscribers.
  void FreshWorld() {
    // The old world must end before the new one is built. Assigning directly would construct the
    // new world while the old one was still alive.
    world_.reset();
    world_ = std::make_unique<rv::World>();
  }
  void SetUp() override { FreshWorld(); }

  // Reaches `state` through the one Enter operation that sets it (the guards allow any order).
  void Reach(GameState state) {
    // None of the operations used here leads back to LOADING, so that state is reached by a new
    // world alone.
    FreshWorld();
    switch (state) {
      case GameState::LOADING:
        break;
      case GameState::MENU:
        GameEvents::EnterReset();
        break;
      case GameState::PLAYING:
        GameEvents::EnterLevelBegin();
        break;
      case GameState::COMPLETE:
        GameEvents::EnterLevelComplete(LevelCompleteState::AI_WINS);
        break;
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(GameEvents::gameState, state);
  }

  static void Apply(Operation operation) {
    switch (operation) {
      case Operation::LevelBegin:
        GameEvents::EnterLevelBegin();
        break;
      case Operation::LevelComplete:
        GameEvents::EnterLevelComplete(LevelCompleteState::PLAYER_WINS);
        break;
      case Operation::Reset:
        GameEvents::EnterReset();
        break;
    }
  }

  std::unique_ptr<rv::World> world_;
};

// Four states times three operations make twelve rows. `raised` is false in just the three where
// `from` is already the operation's target state.
TEST_F(GameEventsTest, GuardedOperationsFollowTheTransitionTable) {
  struct Row {
    GameState from;
    Operation operation;
    GameState to;
    bool raised;
  };
  const Row rows[] = {
      {GameState::LOADING, Operation::Reset, GameState::MENU, true},
      {GameState::LOADING, Operation::LevelBegin, GameState::PLAYING, true},
      {GameState::LOADING, Operation::LevelComplete, GameState::COMPLETE, true},
      {GameState::MENU, Operation::Reset, GameState::MENU, false},
      {GameState::MENU, Operation::LevelBegin, GameState::PLAYING, true},
      {GameState::MENU, Operation::LevelComplete, GameState::COMPLETE, true},
      {GameState::PLAYING, Operation::Reset, GameState::MENU, true},
      {GameState::PLAYING, Operation::LevelBegin, GameState::PLAYING, false},
      {GameState::PLAYING, Operation::LevelComplete, GameState::COMPLETE, true},
      {GameState::COMPLETE, Operation::Reset, GameState::MENU, true},
      {GameState::COMPLETE, Operation::LevelBegin, GameState::PLAYING, true},
      {GameState::COMPLETE, Operation::LevelComplete, GameState::COMPLETE, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "from " << static_cast<int>(row.from) << " operation "
                                      << static_cast<int>(row.operation));
    Reach(row.from);
    // Subscribing comes after Reach, because Reach replaces the world and its hub, and may itself
    // raise an event on the way.
    int raises = 0;
    // One counter serves all three events, so an operation that raised a second event as well
    // would show as 2.
    auto a = GameEvents::onLevelBegin.Subscribe([&] { ++raises; });
    auto b = GameEvents::onLevelComplete.Subscribe([&](LevelCompleteState) { ++raises; });
    auto c = GameEvents::onReset.Subscribe([&] { ++raises; });

    Apply(row.operation);

    EXPECT_EQ(GameEvents::gameState, row.to);
    EXPECT_EQ(raises, row.raised ? 1 : 0);
  }
}

TEST_F(GameEventsTest, UnguardedOperationsRaiseInEveryStateWithoutChangingIt) {
  const Hero hero{static_cast<HeroType>(3)};
  for (GameState state :
       {GameState::LOADING, GameState::MENU, GameState::PLAYING, GameState::COMPLETE}) {
    SCOPED_TRACE(static_cast<int>(state));
    Reach(state);
    // Addresses are stored, so the comparison also proves that handlers receive the caller's own
    // object and not a copy.
    std::vector<const Hero*> unlocked;
    std::vector<const Hero*> changed;
    auto a = GameEvents::onNewUnlock.Subscribe([&](const Hero& h) { unlocked.push_back(&h); });
    auto b =
        GameEvents::onPlayerChangeHero.Subscribe([&](const Hero& h) { changed.push_back(&h); });

    GameEvents::EnterNewUnlock(hero);
    // The same hero again: repeats are not filtered, so `unlocked` holds it twice.
    GameEvents::EnterNewUnlock(hero);
    GameEvents::EnterPlayerChangeHero(hero);

    EXPECT_EQ(GameEvents::gameState, state);
    EXPECT_EQ(unlocked, (std::vector<const Hero*>{&hero, &hero}));
    EXPECT_EQ(changed, (std::vector<const Hero*>{&hero}));
  }
}

TEST_F(GameEventsTest, HandlersAlreadySeeTheNewState) {
  std::vector<GameState> seen;
  auto a = GameEvents::onReset.Subscribe([&] { seen.push_back(GameEvents::gameState); });
  auto b = GameEvents::onLevelBegin.Subscribe([&] { seen.push_back(GameEvents::gameState); });
  auto c = GameEvents::onLevelComplete.Subscribe(
      [&](LevelCompleteState) { seen.push_back(GameEvents::gameState); });

  // Each of the four calls enters a different state from the one before it, so no guard drops a
  // raise and `seen` gets four entries.
  GameEvents::EnterReset();
  GameEvents::EnterLevelBegin();
  GameEvents::EnterLevelComplete(LevelCompleteState::PLAYER_WINS);
  GameEvents::EnterReset();

  EXPECT_EQ(seen, (std::vector<GameState>{GameState::MENU, GameState::PLAYING, GameState::COMPLETE,
                                          GameState::MENU}));
}

TEST_F(GameEventsTest, OnlyTheFirstCompletionOfARaceCounts) {
  GameEvents::EnterLevelBegin();
  std::vector<LevelCompleteState> outcomes;
  auto a = GameEvents::onLevelComplete.Subscribe(
      [&](LevelCompleteState outcome) { outcomes.push_back(outcome); });

  GameEvents::EnterLevelComplete(LevelCompleteState::PLAYER_DIED);
  // The first call has already set COMPLETE, so the guard drops this one and AI_WINS reaches no
  // subscriber.
  GameEvents::EnterLevelComplete(LevelCompleteState::AI_WINS);

  EXPECT_EQ(outcomes, (std::vector<LevelCompleteState>{LevelCompleteState::PLAYER_DIED}));
}

TEST_F(GameEventsTest, HandlerAddedDuringARaiseIsCalledFromTheNextRaiseOn) {
  int lateCalls = 0;
  // Keeps the subscriptions made inside the handler beyond its return.
  std::vector<rv::Subscription> added;
  auto first = GameEvents::onReset.Subscribe(
      [&] { added.push_back(GameEvents::onReset.Subscribe([&] { ++lateCalls; })); });

  GameEvents::EnterReset();
  EXPECT_EQ(lateCalls, 0);

  // Leaves MENU, since a second reset from MENU would raise nothing.
  GameEvents::EnterLevelBegin();
  GameEvents::EnterReset();
  // The second raise runs `first` again and adds another handler, which also has to wait. Only the
  // one added earlier counts, so the result is 1 and not 2.
  EXPECT_EQ(lateCalls, 1);
}

TEST_F(GameEventsTest, ThrowingSubscriberStopsDeliveryAfterTheStateChanged) {
  std::vector<int> called;
  auto a = GameEvents::onLevelBegin.Subscribe([&] { called.push_back(1); });
  auto b = GameEvents::onLevelBegin.Subscribe([&] {
    called.push_back(2);
    throw std::runtime_error("subscriber failed");
  });
  auto c = GameEvents::onLevelBegin.Subscribe([&] { called.push_back(3); });

  // Handlers run in the order they subscribed, and the exception passes through the raise to the
  // caller, so the third is not reached.
  EXPECT_THROW(GameEvents::EnterLevelBegin(), std::runtime_error);

  // The state is not rolled back. Calling EnterLevelBegin again would therefore be dropped by the
  // guard and would not deliver the event to the third handler.
  EXPECT_EQ(GameEvents::gameState, GameState::PLAYING);
  EXPECT_EQ(called, (std::vector<int>{1, 2}));
}

TEST_F(GameEventsTest, RaisingWithoutSubscribersIsHarmless) {
  EXPECT_NO_THROW(GameEvents::EnterReset());
  EXPECT_NO_THROW(GameEvents::EnterNewUnlock(Hero{}));
  // Raised directly on the event with a null argument; with no subscribers, nothing reads it.
  EXPECT_NO_THROW(GameEvents::onPlayerSpawned.Raise(nullptr));
  EXPECT_EQ(GameEvents::gameState, GameState::MENU);
}

}  // namespace
}  // namespace game
