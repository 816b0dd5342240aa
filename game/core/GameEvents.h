#pragma once

#include <cstdint>

#include "game/core/PerWorld.h"
#include "game/core/WorldEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

struct Hero;

enum class GameState : std::int32_t { LOADING = 0, MENU = 1, PLAYING = 2, COMPLETE = 3 };

// How a race ended.
enum class LevelCompleteState : std::int32_t { PLAYER_WINS = 0, AI_WINS = 1, PLAYER_DIED = 2 };

// The hub through which the game learns where the current race stands: the current
// state and six events. Only the Enter operations change the state; each writes it before it
// raises, so every subscriber already sees the new one. The guards test only the target state.
//
// A raise calls the subscribers synchronously, in subscription order, over the list as it stood
// when the raise began. A subscriber that throws stops the delivery; the exception reaches the
// caller of the Enter operation with the state already changed. Main thread only, no locking.
class GameEvents {
 public:
  GameEvents() = delete;

  // Read-only view of the current world's state; a fresh world starts as LOADING.
  static const WorldValue<GameState>& gameState;

  // Each world has its own events and subscribers.
  static WorldEvent<> onLevelBegin;
  static WorldEvent<LevelCompleteState> onLevelComplete;
  static WorldEvent<> onReset;
  static WorldEvent<const Hero&> onNewUnlock;
  static WorldEvent<const Hero&> onPlayerChangeHero;
  // Raised directly by the level loop once both new racers exist (while onReset is delivered).
  static WorldEvent<rv::Ref<rv::GameObject>> onPlayerSpawned;

  // To PLAYING, then onLevelBegin; nothing when already PLAYING.
  static void EnterLevelBegin();
  // To COMPLETE, then onLevelComplete(state); nothing when already COMPLETE.
  static void EnterLevelComplete(LevelCompleteState state);
  // To MENU, then onReset; nothing when already MENU.
  static void EnterReset();
  // Raises onNewUnlock in any state.
  static void EnterNewUnlock(const Hero& hero);
  // Raises onPlayerChangeHero in any state.
  static void EnterPlayerChangeHero(const Hero& hero);

 private:
  static WorldValue<GameState> state_;
};

}  // namespace game
