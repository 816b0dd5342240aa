#pragma once

#include <span>

#include "game/core/WorldList.h"
#include "game/racers/BaseCharacter.h"
#include "platform/engine/Ref.h"

namespace game {

// The computer's racer: whenever an obstacle asks for a power (or a knock-back names one) it
// picks, after a random reaction time of 0 to 2 real seconds, one of the level's heroes that has
// the power. At most one attempt per obstacle: the first report decides, and only leaving an
// obstacle volume allows the next. Its template sets isAI true.
class AICharacter final : public BaseCharacter {
 public:
  // The live AI racers of the current world in creation order; entries join on creation and
  // leave on destruction.
  static WorldList<AICharacter> objects;

  // Longest reaction time, in real seconds (both ends of [0, kMaxReactionTime] can be drawn).
  static constexpr float kMaxReactionTime = 2.0f;

  void Awake() override;
  void OnDestroy() override;

  void OnReachObstacle(rv::GameObject& obstacle, SuperPower powerToOvercome) override;
  void OnLeaveObstacle(rv::GameObject& obstacle, SuperPower powerToOvercome) override;
  void OnKnockedBack(SuperPower powerToOvercome) override;

  // Schedules one pick among the level's heroes with the power, unless one is pending or was
  // made for the current obstacle.
  void SelectHero(SuperPower powerToOvercome);

  bool selectingNewHero() const { return selectingNewHero_; }

 private:
  void PickAmong(std::span<const HeroType> candidates);

  bool selectingNewHero_ = false;
};

}  // namespace game
