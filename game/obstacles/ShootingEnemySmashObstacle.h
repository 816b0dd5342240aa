#pragma once

#include <string>

#include "game/obstacles/SmashEnemyParts.h"
#include "game/obstacles/SmashObstacle.h"
#include "platform/engine/LineRenderer.h"

namespace game {

// An enemy that shoots the racers it sees ahead of it (towards -x), at most every kShotInterval
// of game time. Each shot lands kShotDelay of real time later, through the delayed-call
// scheduler under the id kTracerInvokeId: a tracer line flashes for kTracerTime and the target is
// knocked back unless its hero is BULLETPROOF. Smashing it stops the shooting (shots already
// scheduled still land); destroying it cancels every scheduled shot of every shooter (they are
// only destroyed together, with their segments at a reset).
class ShootingEnemySmashObstacle final : public SmashObstacle, public SmashEnemyParts {
 public:
  ShootingEnemySmashObstacle();

  // Scene data.
  float range = 10.0f;  // how far ahead it sees
  rv::Ref<rv::GameObject> shootPoint;
  rv::Ref<rv::LineRenderer> tracer;  // hidden on creation
  // Runtime: game time of the last shot.
  float lastShot = 0.0f;

  void Awake() override;
  // Every frame while not smashed: probes ahead for a racer and shoots.
  void Update() override;
  // Cancels the scheduled shots.
  void OnDestroy() override;

  void Smash(BaseCharacter& character) override;
  // Knocks the racer back (no animation).
  void CannotSmash(BaseCharacter& character) override;

  static constexpr float kShotInterval = 0.2f;
  static constexpr float kShotDelay = 0.5f;
  static constexpr float kTracerTime = 0.15f;
  static constexpr float kEyeHeight = 1.0f;      // the probe starts this far above the enemy
  static constexpr float kTargetHeight = 1.25f;  // the tracer ends this far above the target
  static inline const std::string kTracerInvokeId = "WeaponTracer";

 private:
  void Shoot(BaseCharacter& target);
  // The scheduled shot: tracer, then knock-back. Does nothing once this shooter or the target is
  // gone.
  void LandShot(BaseCharacter& target);
  void ShowTracer(const glm::vec3& to);
};

}  // namespace game
