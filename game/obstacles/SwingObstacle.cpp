#include "game/obstacles/SwingObstacle.h"

#include "game/racers/BaseCharacter.h"
#include "game/racers/ObstacleUtil.h"

namespace game {

void SwingObstacle::Awake() {
  RegisterMessage("OnSwingComplete", [this](const rv::MessageArg&) { OnSwingComplete(); });
}

void SwingObstacle::OnTriggerStay(rv::Collider& other) {
  // Other colliders are ignored: clearing the racer for them would leave a swinging racer
  // attached for good.
  BaseCharacter* racer = ObstacleUtil::FindRacer(other);
  if (racer == nullptr) return;
  character_ = rv::Ref<BaseCharacter>(racer);
  racer->OnReachObstacle(gameObject(), SuperPower::SWING);
}

void SwingObstacle::StartSwingAnimation() {
  if (rv::Animator* animation = swingAnimation.get()) animation->Play(sequence);
}

void SwingObstacle::OnSwingComplete() {
  if (BaseCharacter* racer = character_.get()) {
    racer->OnLeaveObstacle(ObstacleUtil::SegmentObject(gameObject()), SuperPower::SWING);
  }
}

}  // namespace game
