#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// Places the camera rig it sits on behind the player's racer, after every other per-frame
// update: at the target plus `offset`, aimed at the target, pulled back along the view axis and
// shifted by the look offset (without re-aiming). A hero with SHRINK uses the ant-man distance
// and look offset, so the camera moves in close the same frame the hero changes. Follows each new
// player racer from `onPlayerSpawned`; until the first one, and while the racer has no hero, the
// rig stays where it is. Main thread only.
class CameraFollow final : public rv::Component {
 public:
  CameraFollow() : Component(rv::kLateUpdate) {}

  glm::vec3 offset{0.0f};            // from the target, before aiming
  glm::vec3 lookOffset{0.0f};        // after aiming, normal heroes
  glm::vec3 antManlookOffset{0.0f};  // after aiming, SHRINK heroes
  float distance = 0.0f;             // pull-back along the view axis, normal heroes
  // Pull-back for SHRINK heroes; negative moves the camera towards the racer.
  float antManDistance = -6.74f;

  void SetTarget(rv::Ref<rv::GameObject> newTarget) { target = newTarget; }

  // Creation: subscribes SetTarget to onPlayerSpawned.
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  rv::Ref<rv::GameObject> target;  // the player racer's node; none once it is destroyed
  rv::Subscription onPlayerSpawned_;
};

}  // namespace game
