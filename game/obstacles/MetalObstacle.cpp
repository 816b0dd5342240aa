/*
 * Runs the timed part of a laser cut. Split turns off the trigger and blocker at once and, after
 * the delay, releases the racer and plays the animation. AfterDelay carries such steps for
 * subclasses too.
 */
#include "game/obstacles/MetalObstacle.h"

#include <utility>

#include "framework/utility/CInvoker.h"
#include "game/racers/BaseCharacter.h"
#include "game/racers/ObstacleUtil.h"
#include "platform/engine/Animator.h"

namespace game {

void MetalObstacle::CannotKill(BaseCharacter& fromCharacter) { (void)fromCharacter; }

void MetalObstacle::Split(BaseCharacter& fromCharacter, float delay) {
  SwitchOffForCut();
  AfterDelay(fromCharacter, delay, [](MetalObstacle& self, BaseCharacter* racer) {
    if (racer != nullptr) self.ReleaseRacer(*racer);
    if (auto* animator = self.gameObject().GetComponent<rv::Animator>()) animator->Play("Split");
  });
}

std::optional<std::string> MetalObstacle::Validate() const {
  const SimpleVectorPath* cut = path.get();
  // The null test must come first; a missing path then fails just like one with a single point,
  // which gives no line to trace.
  if (cut != nullptr && cut->points.size() >= 2) return std::nullopt;
  return "metal obstacle '" + gameObject().name() + "' needs a cut path with at least two points";
}

void MetalObstacle::SwitchOffForCut() {
  if (rv::GameObject* volume = trigger.get()) volume->SetActive(false);
  if (rv::GameObject* blocking = blocker.get()) blocking->SetActive(false);
}

void MetalObstacle::ReleaseRacer(BaseCharacter& fromCharacter) {
  fromCharacter.OnLeaveObstacle(ObstacleUtil::SegmentObject(gameObject()), SuperPower::LASER);
}

void MetalObstacle::AfterDelay(BaseCharacter& fromCharacter, float delay, DelayedStep step) {
  // Captures handles rather than pointers, since either object may be destroyed before the delay
  // ends. A lost obstacle drops the step; a lost racer reaches it as null, so a step must test for
  // that.
  Halvora::Utility::CInvoker::InvokeDelayed(
      [self = rv::Ref<MetalObstacle>(this), racer = rv::Ref<BaseCharacter>(fromCharacter),
       step = std::move(step)] {
        if (MetalObstacle* live = self.get()) step(*live, racer.get());
      },
      delay);
}

}  // namespace game
