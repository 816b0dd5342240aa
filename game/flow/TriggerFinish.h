#pragma once

#include "game/core/GameEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace game {

// The finish volume on the track's end segment: the first racer reported inside it wins, and
// the race ends kCompleteDelay seconds of real time later (so the win is seen, and so it also
// elapses during a pause). Fires at most once; the finish is rebuilt with every track.
//
// The delayed outcome belongs to this finish's race: when that race has already ended otherwise
// (the player died within the delay) or the level was reset, it is dropped, so a stale win can
// never complete the next race or the menu.
class TriggerFinish final : public rv::Component {
 public:
  // Subscribes to the end of the race and to reset.
  void Awake() override;
  void OnTriggerStay(rv::Collider& other) override;

  bool triggered() const { return triggered_; }

  static constexpr float kCompleteDelay = 0.3f;

 private:
  void Complete(LevelCompleteState outcome);

  bool triggered_ = false;
  bool raceOver_ = false;
  rv::Subscription onLevelComplete_;
  rv::Subscription onReset_;
};

}  // namespace game
