#pragma once

#include <cstdint>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

struct Hero;

enum class GameState : std::int32_t { LOADING = 0, MENU = 1, PLAYING = 2, COMPLETE = 3 };

// How a race ended.
enum class LevelCompleteState : std::int32_t { PLAYER_WINS = 0, AI_WINS = 1, PLAYER_DIED = 2 };

// The process-wide hub through which the game learns where the current race stands: the current
// state and six events. Only the Enter operations change the state; each writes it before it
// raises, so every subscriber already sees the new one. The guards test only the target state.
//
// A raise calls the subscribers synchronously, in subscription order, over the list as it stood
// when the raise began. A subscriber that throws stops the delivery; the exception reaches the
// caller of the Enter operation with the state already changed. Main thread only, no locking.
class GameEvents {
 public:
  GameEvents() = delete;

  // Read-only view of the current state; starts as LOADING and lives for the process.
  static const GameState& gameState;

  static rv::Event<> onLevelBegin;
  static rv::Event<LevelCompleteState> onLevelComplete;
  static rv::Event<> onReset;
  static rv::Event<const Hero&> onNewUnlock;
  static rv::Event<const Hero&> onPlayerChangeHero;
  // Raised directly by the level loop once both new racers exist (while onReset is delivered).
  static rv::Event<rv::Ref<rv::GameObject>> onPlayerSpawned;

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

  // Back to LOADING with no subscribers. Tests only.
  static void ResetForTests();

 private:
  static GameState state_;
};

}  // namespace game
