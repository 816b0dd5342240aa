#pragma once

#include "game/flow/GameEvents.h"

namespace game {
struct Hero;
}

namespace app {

// Does the completion screen's bookkeeping for the headless runner until the screens exist: the
// custom track a level played is marked completed whatever the outcome, and every won level
// counts one play towards the first locked hero of the roster, raising onNewUnlock when that
// unlocks it (so the next level plays the new hero's custom track and onboarding).
class UnlockBookkeeping {
 public:
  // Before a race: remembers the hero whose pending custom track this level plays, if any.
  void OnRaceStart();
  // After the race's completion handlers have run.
  void OnRaceEnd(game::LevelCompleteState outcome);

 private:
  game::Hero* customTrackHero_ = nullptr;
};

}  // namespace app
