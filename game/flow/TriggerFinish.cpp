/*
 * Turns the first racer found inside the volume into a race result. Complete schedules the
 * outcome, and the delayed call checks the shared raceOver_ flag before it raises level
 * completion.
 */
#include "game/flow/TriggerFinish.h"

#include "framework/utility/CInvoker.h"
#include "game/racers/BaseCharacter.h"
#include "game/racers/ObstacleUtil.h"

namespace game {

void TriggerFinish::Awake() {
  onLevelComplete_ =
      GameEvents::onLevelComplete.Subscribe([this](LevelCompleteState) { raceOver_ = true; });
  // A reset also ends this finish's race, so it sets the same flag.
  onReset_ = GameEvents::onReset.Subscribe([this] { raceOver_ = true; });
}

void TriggerFinish::OnTriggerStay(rv::Collider& other) {
  if (triggered_) return;
  const BaseCharacter* racer = ObstacleUtil::FindRacer(other);
  if (racer == nullptr) return;
  triggered_ = true;
  Complete(ObstacleUtil::IsAI(*racer) ? LevelCompleteState::AI_WINS
                                      : LevelCompleteState::PLAYER_WINS);
}

void TriggerFinish::Complete(LevelCompleteState outcome) {
  Halvora::Utility::CInvoker::InvokeDelayed(
      [self = rv::Ref<TriggerFinish>(this), outcome] {
        const TriggerFinish* finish = self.get();
        // Checked when the delay expires, because the race can end while the call is waiting.
        if (finish == nullptr || finish->raceOver_ || finish->gameObject().pendingDestroy()) return;
        GameEvents::EnterLevelComplete(outcome);
      },
      kCompleteDelay);
}

}  // namespace game
