/*
 * Watches for a racer in range, queues a delayed shot and lands it as a tracer flash with a
 * knock-back. Update probes and limits the rate, Shoot hands the shot to the scheduler, and
 * LandShot runs later if both ends still exist. The shots share one scheduler id, which OnDestroy
 * uses to cancel them.
 */
#include "game/obstacles/ShootingEnemySmashObstacle.h"

#include "framework/utility/CInvoker.h"
#include "game/racers/BaseCharacter.h"
#include "game/racers/ObstacleUtil.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"

namespace game {

using Halvora::Utility::CInvoker;

// Requests the per-frame hook that Update needs; the base's default constructor asks for none.
ShootingEnemySmashObstacle::ShootingEnemySmashObstacle() : SmashObstacle(rv::kUpdate) {}

void ShootingEnemySmashObstacle::Awake() {
  SmashObstacle::Awake();
  PrepareParts(gameObject());
  if (rv::LineRenderer* line = tracer.get()) line->SetEnabled(false);
}

void ShootingEnemySmashObstacle::Update() {
  if (smashed) return;
  const glm::vec3 eye = transform().position() + glm::vec3(0.0f, kEyeHeight, 0.0f);
  const auto hit = rv::Physics::Of(world()).Raycast(eye, {-1.0f, 0.0f, 0.0f}, range,
                                                    ObstacleUtil::LayerMask("Player"));
  if (!hit) return;
  const float now = world().time().time();
  // With an interval of 0.2, a shot at 10.0 s bars the next until about 10.2 s. lastShot moves
  // only once a racer is found, so a hit without one does not use up the interval.
  if (now - lastShot < kShotInterval) return;
  BaseCharacter* target = ObstacleUtil::FindRacer(*hit->collider);
  if (target == nullptr) return;
  lastShot = now;
  if (rv::Animator* animator = anim.get()) animator->SetBool("Shooting", true);
  Shoot(*target);
}

void ShootingEnemySmashObstacle::OnDestroy() {
  // CancelInvoke neutralises one item per call, and a cancelled item is not found again.
  while (CInvoker::CancelInvoke(kTracerInvokeId)) {
  }
}

void ShootingEnemySmashObstacle::Smash(BaseCharacter& character) {
  ReleaseRacer(character);
  // Checked after the release, so that a racer arriving at an already smashed enemy is freed too.
  if (smashed) return;
  SwitchTriggerOff();
  FallApart();
  smashed = true;
}

void ShootingEnemySmashObstacle::CannotSmash(BaseCharacter& character) {
  character.KnockBack(SuperPower::SMASH, kKnockBackSpeed, kKnockBackTime);
}

// Several shots can be pending at once: with game and real time running alike, shots at 0, 0.2 and
// 0.4 s are all queued before the first lands at 0.5 s.
void ShootingEnemySmashObstacle::Shoot(BaseCharacter& target) {
  // Shots queued in this frame cannot be cancelled yet, so the shot also checks both ends.
  CInvoker::InvokeDelayed(
      [self = rv::Ref<ShootingEnemySmashObstacle>(this), victim = rv::Ref<BaseCharacter>(target)] {
        ShootingEnemySmashObstacle* shooter = self.get();
        BaseCharacter* racer = victim.get();
        if (shooter != nullptr && racer != nullptr) shooter->LandShot(*racer);
      },
      kShotDelay, kTracerInvokeId);
}

// Position and power are read on landing, not when the shot was queued, so the tracer ends where
// the target is now and a hero changed during the delay counts. A BULLETPROOF racer still gets the
// tracer.
void ShootingEnemySmashObstacle::LandShot(BaseCharacter& target) {
  ShowTracer(target.transform().position() + glm::vec3(0.0f, kTargetHeight, 0.0f));
  if (!target.HasSuperpower(SuperPower::BULLETPROOF)) {
    target.KnockBack(SuperPower::SMASH, kKnockBackSpeed, kKnockBackTime);
  }
}

void ShootingEnemySmashObstacle::ShowTracer(const glm::vec3& to) {
  rv::LineRenderer* line = tracer.get();
  if (line == nullptr) return;
  const rv::GameObject* muzzle = shootPoint.get();
  line->SetPositionCount(2);
  // Without a shoot point the tracer starts at the enemy's own position.
  line->SetPosition(0, muzzle ? muzzle->transform().position() : transform().position());
  line->SetPosition(1, to);
  line->SetEnabled(true);
  // No id: cancelling the shots must not leave a tracer on screen.
  CInvoker::InvokeDelayed(
      [shown = rv::Ref<rv::LineRenderer>(line)] {
        if (rv::LineRenderer* hide = shown.get()) hide->SetEnabled(false);
      },
      kTracerTime);
}

}  // namespace game
