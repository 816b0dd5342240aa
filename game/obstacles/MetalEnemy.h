#pragma once

#include "game/obstacles/MetalObstacle.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Color.h"

namespace game {

// A metal enemy: punches back a racer that comes within kReach without LASER, and falls into
// its pre-cut pieces after a laser cut.
class MetalEnemy final : public MetalObstacle {
 public:
  // Scene data.
  rv::Ref<rv::GameObject> splitObject;  // the pre-cut pieces, hidden until the split
  rv::Ref<rv::GameObject> rigObject;    // the intact enemy, hidden at the split
  rv::Color deadColor{0.3f, 0.3f, 0.3f, 1.0f};
  // Runtime: found on the first frame when left empty.
  rv::Ref<rv::Animator> anim;

  // Creation: the pieces are hidden until the split.
  void Awake() override;
  void Start() override;

  // Knocks the racer back when it stands within kReach ahead of the enemy.
  void CannotKill(BaseCharacter& fromCharacter) override;
  // After `delay`: release, swap the intact enemy for its pieces (to "Debris"); after twice the
  // delay: the pieces take `deadColor`.
  void Split(BaseCharacter& fromCharacter, float delay) override;

  static constexpr float kReach = 1.0f;
  static constexpr float kEyeHeight = 1.0f;
  static constexpr float kKnockBackSpeed = 5.0f;
  static constexpr float kKnockBackTime = 0.3f;

 private:
  // Releases the racer (when it still exists) and swaps the enemy for its pieces.
  void ShowPieces(BaseCharacter* fromCharacter);
  void ColourPieces();
};

}  // namespace game
