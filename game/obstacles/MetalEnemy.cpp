/*
 * Punches back a racer standing close in front and, once cut, swaps the intact enemy for its
 * pieces. Awake hides the pieces; Split turns off the trigger and blocker at once, then queues the
 * swap and the recolouring through the base class's AfterDelay. Both steps pass over scene objects
 * that are not set.
 */
#include "game/obstacles/MetalEnemy.h"

#include "game/racers/BaseCharacter.h"
#include "game/racers/ObstacleUtil.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/World.h"

namespace game {

void MetalEnemy::Awake() {
  if (rv::GameObject* pieces = splitObject.get()) pieces->SetActive(false);
}

void MetalEnemy::Start() {
  if (!anim) anim = rv::Ref<rv::Animator>(gameObject().GetComponentInChildren<rv::Animator>(true));
}

void MetalEnemy::CannotKill(BaseCharacter& fromCharacter) {
  const glm::vec3 eye = transform().position() + glm::vec3(0.0f, kEyeHeight, 0.0f);
  const auto hit = rv::Physics::Of(world()).Raycast(eye, {-1.0f, 0.0f, 0.0f}, kReach,
                                                    ObstacleUtil::LayerMask("Player"));
  // The ray only decides whether to punch: it looks 1 unit towards -x on the Player layer. The
  // knock-back goes to the racer passed in.
  if (!hit) return;
  if (rv::Animator* animator = anim.get()) ObstacleUtil::PlayPunch(*animator);
  fromCharacter.KnockBack(SuperPower::LASER, kKnockBackSpeed, kKnockBackTime);
}

void MetalEnemy::Split(BaseCharacter& fromCharacter, float delay) {
  SwitchOffForCut();
  AfterDelay(fromCharacter, delay, [](MetalObstacle& self, BaseCharacter* racer) {
    // The cast holds because the step is handed the same object that queued it.
    static_cast<MetalEnemy&>(self).ShowPieces(racer);
  });
  // Both delays count from this call, not from each other: with a delay of 0.5 the pieces appear
  // at 0.5 s and change colour at 1 s.
  AfterDelay(fromCharacter, 2.0f * delay, [](MetalObstacle& self, BaseCharacter*) {
    static_cast<MetalEnemy&>(self).ColourPieces();
  });
}

void MetalEnemy::ShowPieces(BaseCharacter* fromCharacter) {
  if (fromCharacter != nullptr) ReleaseRacer(*fromCharacter);
  if (rv::GameObject* rig = rigObject.get()) rig->SetActive(false);
  rv::GameObject* pieces = splitObject.get();
  if (pieces == nullptr) return;
  pieces->SetActive(true);
  for (rv::Transform* piece : pieces->transform().children()) {
    ObstacleUtil::SetLayer(piece->gameObject(), "Debris");
  }
}

void MetalEnemy::ColourPieces() {
  rv::GameObject* pieces = splitObject.get();
  if (pieces == nullptr) return;
  for (rv::Transform* piece : pieces->transform().children()) {
    if (auto* renderer = piece->gameObject().GetComponent<rv::Renderer>()) {
      renderer->material().SetColor(deadColor);
    }
  }
}

}  // namespace game
