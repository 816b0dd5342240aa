/*
 * Turns a held pointer into world points: Update tracks where the drag begins and ends, and DragTo
 * casts the camera ray and publishes the hit.
 */
#include "game/feedback/SimpleRaycastDragger.h"

#include "game/feedback/GameUtil.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

void SimpleRaycastDragger::Update() {
  const rv::Input& input = rv::Input::Of(world());
  if (input.pointerDown() && !mouseDown && !GameUtil::IsPointerOverInterface()) {
    mouseDown = true;
    onDragBegin.Raise();
  }
  if (!mouseDown) return;
  // Checked before DragTo, so the release frame ends the drag without reporting a point.
  if (input.pointerUp()) {
    mouseDown = false;
    onDragFinish.Raise();
    return;
  }
  DragTo(input.pointerPosition());
}

void SimpleRaycastDragger::DragTo(glm::vec2 pointer) {
  const rv::Camera* camera = rv::Camera::main(world());
  if (camera == nullptr) return;
  const rv::Ray ray = camera->ScreenPointToRay(pointer);
  const auto hit =
      rv::Physics::Of(world()).Raycast(ray.origin, ray.direction, kRayLength, raycastMask);
  if (!hit) return;
  // Listeners get the raw hit point, without positionOffset, before this object moves.
  onDrag.Raise(hit->point);
  if (moveThisTransform) transform().SetPosition(hit->point + positionOffset);
}

}  // namespace game
