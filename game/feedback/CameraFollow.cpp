/*
 * Recomputes the rig's position from the target every late frame, with no smoothing and nothing
 * carried over from the previous frame. The target arrives through onPlayerSpawned.
 */
#include "game/feedback/CameraFollow.h"

#include "game/core/GameEvents.h"
#include "game/feedback/RacerQueries.h"
#include "game/heroes/Hero.h"

namespace game {

void CameraFollow::Awake() {
  onPlayerSpawned_ = GameEvents::onPlayerSpawned.Subscribe(
      [this](rv::Ref<rv::GameObject> player) { SetTarget(player); });
}

void CameraFollow::OnDestroy() { onPlayerSpawned_.Reset(); }

void CameraFollow::LateUpdate() {
  const rv::GameObject* followed = target.get();
  if (followed == nullptr) return;
  const Hero* hero = RacerQueries::PlayerCurrentHero();
  if (hero == nullptr) return;

  const bool shrunk = hero->HasPower(SuperPower::SHRINK);
  const glm::vec3 aim = followed->transform().position();
  rv::Transform& camera = transform();
  // The rig must stand at its offset before LookAt, because the aim depends on where it looks
  // from.
  camera.SetPosition(aim + offset);
  camera.LookAt(aim);
  // Uses the forward axis that LookAt has just set; the look offset comes last, so it shifts the
  // view without turning it.
  const glm::vec3 pulledBack =
      camera.position() - camera.forward() * (shrunk ? antManDistance : distance);
  camera.SetPosition(pulledBack + (shrunk ? antManlookOffset : lookOffset));
}

}  // namespace game
