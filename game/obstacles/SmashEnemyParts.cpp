/*
 * Readies an enemy's body and later collapses it. PrepareParts must run first, since it finds the
 * animator that FallApart turns off and sets up the material it recolours. References left empty
 * are skipped.
 */
#include "game/obstacles/SmashEnemyParts.h"

#include "game/obstacles/SmashObstacle.h"
#include "game/racers/ObstacleUtil.h"
#include "platform/engine/Random.h"

namespace game {

void SmashEnemyParts::PrepareParts(rv::GameObject& enemy) {
  if (!anim) anim = rv::Ref<rv::Animator>(enemy.GetComponentInChildren<rv::Animator>(true));
  if (rv::SkinnedMeshRenderer* renderer = mesh.get()) {
    // The colour is stored now, so that falling apart overwrites it in place (no allocation).
    rv::Material& own = renderer->material();
    own.SetColor(own.color());
  }
}

void SmashEnemyParts::FallApart() {
  // A running animator would go on posing the bones that the ragdoll is about to move.
  if (rv::Animator* animator = anim.get()) animator->SetEnabled(false);
  if (rv::SkinnedMeshRenderer* renderer = mesh.get()) renderer->material().SetColor(deadColor);
  if (rv::GameObject* blocking = blocker.get()) ObstacleUtil::SetLayer(*blocking, "Debris");
  for (const rv::Ref<rv::Rigidbody>& part : ragdoll) {
    rv::Rigidbody* rigid = part.get();
    if (rigid == nullptr) continue;
    // Forces do not move a kinematic body, so this must precede the pushes. VelocityChange ignores
    // mass, so light and heavy parts start out alike.
    rigid->isKinematic = false;
    rigid->AddForce({SmashObstacle::kDebrisForward, SmashObstacle::kDebrisUp, 0.0f},
                    rv::ForceMode::VelocityChange);
    rigid->AddTorque(rv::Random::Shared().OnUnitSphere() * kRagdollSpin,
                     rv::ForceMode::VelocityChange);
  }
}

}  // namespace game
