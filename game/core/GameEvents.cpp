#include "game/core/GameEvents.h"

namespace game {

GameState GameEvents::state_ = GameState::LOADING;
const GameState& GameEvents::gameState = GameEvents::state_;

rv::Event<> GameEvents::onLevelBegin;
rv::Event<LevelCompleteState> GameEvents::onLevelComplete;
rv::Event<> GameEvents::onReset;
rv::Event<const Hero&> GameEvents::onNewUnlock;
rv::Event<const Hero&> GameEvents::onPlayerChangeHero;
rv::Event<rv::Ref<rv::GameObject>> GameEvents::onPlayerSpawned;

void GameEvents::EnterLevelBegin() {
  if (state_ == GameState::PLAYING) return;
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

void GameEvents::ResetForTests() {
  state_ = GameState::LOADING;
  onLevelBegin.Clear();
  onLevelComplete.Clear();
  onReset.Clear();
  onNewUnlock.Clear();
  onPlayerChangeHero.Clear();
  onPlayerSpawned.Clear();
}

}  // namespace game
