#pragma once

#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SkinnedMeshRenderer.h"

namespace game {

class SmashObstacle;

// The body of a smashable enemy, shared by the punching and the shooting enemy: an animated
// model, a blocking collider and a ragdoll that falls apart when smashed.
class SmashEnemyParts {
 public:
  // Scene data.
  rv::Ref<rv::Animator> anim;  // found on creation when left empty
  std::vector<rv::Ref<rv::Rigidbody>> ragdoll;
  rv::Ref<rv::GameObject> blocker;  // the collider that blocks racers
  rv::Ref<rv::SkinnedMeshRenderer> mesh;
  rv::Color deadColor{0.3f, 0.3f, 0.3f, 1.0f};

  // Creation: finds `anim` under the enemy's object and gives `mesh` its own material copy, so a
  // colour change affects this enemy only.
  void PrepareParts(rv::GameObject& enemy);
  // The enemy's side of a smash: animation off, dead colour, blocker to "Debris", ragdoll thrown
  // forward and up with a random spin of kRagdollSpin.
  void FallApart();

  static constexpr float kRagdollSpin = 10.0f;
  // Every enemy hit pushes the racer back 1.5 units over 0.3 s.
  static constexpr float kKnockBackSpeed = 5.0f;
  static constexpr float kKnockBackTime = 0.3f;
};

}  // namespace game
