/*
 * Each state-changing Enter operation returns early if its target state is already set; otherwise
 * it stores the state, then raises the matching event, all in the current world.
 */
#include "game/core/GameEvents.h"

namespace game {

WorldValue<GameState> GameEvents::state_;
// Bound to state_ itself, not to a copy, so readers see each write at once.
const WorldValue<GameState>& GameEvents::gameState = GameEvents::state_;

WorldEvent<> GameEvents::onLevelBegin;
WorldEvent<LevelCompleteState> GameEvents::onLevelComplete;
WorldEvent<> GameEvents::onReset;
WorldEvent<const Hero&> GameEvents::onNewUnlock;
WorldEvent<const Hero&> GameEvents::onPlayerChangeHero;
WorldEvent<rv::Ref<rv::GameObject>> GameEvents::onPlayerSpawned;

void GameEvents::EnterLevelBegin() {
  if (state_ == GameState::PLAYING) return;
  // Stored before the raise, so a handler that calls EnterLevelBegin again stops at the guard.
  state_ = GameState::PLAYING;
  onLevelBegin.Raise();
}

void GameEvents::EnterLevelComplete(LevelCompleteState state) {
  if (state_ == GameState::COMPLETE) return;
  state_ = GameState::COMPLETE;
  onLevelComplete.Raise(state);
}

void GameEvents::EnterReset() {
  if (state_ == GameState::MENU) return;
  state_ = GameState::MENU;
  onReset.Raise();
}

void GameEvents::EnterNewUnlock(const Hero& hero) { onNewUnlock.Raise(hero); }

void GameEvents::EnterPlayerChangeHero(const Hero& hero) { onPlayerChangeHero.Raise(hero); }

}  // namespace game
