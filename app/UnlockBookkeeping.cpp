/*
 * Carries one hero pointer from OnRaceStart to OnRaceEnd, so the track marked completed belongs to
 * the hero that was pending when the race began, even if the win then unlocks another.
 */
#include "app/UnlockBookkeeping.h"

#include "game/flow/GameManager.h"
#include "game/heroes/Hero.h"
#include "game/heroes/RizuvIzerManager.h"

namespace app {

void UnlockBookkeeping::OnRaceStart() {
  game::Hero* last = game::GameManager::lastUnlockedHero();
  const bool pending = last != nullptr && last->useCustomTrack && !last->completedCustomTrack;
  customTrackHero_ = pending ? last : nullptr;
}

void UnlockBookkeeping::OnRaceEnd(game::LevelCompleteState outcome) {
  // Sits above the outcome check because losses settle the track too.
  if (customTrackHero_ != nullptr) {
    customTrackHero_->completedCustomTrack = true;
    customTrackHero_->Save();
    customTrackHero_ = nullptr;
  }
  if (outcome != game::LevelCompleteState::PLAYER_WINS) return;
  game::RizuvIzerManager* roster = game::RizuvIzerManager::instance.get();
  if (roster == nullptr) return;
  const game::Hero* counted = roster->CountWinTowardsUnlock();
  if (counted != nullptr && counted->isUnlocked()) game::GameEvents::EnterNewUnlock(*counted);
}

}  // namespace app
