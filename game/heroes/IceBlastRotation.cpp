/*
 * Turns an object towards a point ahead of a target. For a target at the origin with forward +z,
 * that point is (0, 0, 2).
 */
#include "game/heroes/IceBlastRotation.h"

#include "platform/engine/Transform.h"

namespace game {

IceBlastRotation::IceBlastRotation() : rv::Component(rv::kUpdate) {}

void IceBlastRotation::Update() {
  const rv::GameObject* target = targetRoot.get();
  if (target == nullptr) return;
  const rv::Transform& aim = target->transform();
  transform().LookAt(aim.position() + kLead * aim.forward(), {0.0f, 1.0f, 0.0f});
}

}  // namespace game
