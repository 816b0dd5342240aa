/*
 * Tracks a press and passes its drag to the variant's Track, which may clear mouseDown to stop
 * until the next press. Drag measures from mouseDownPos, which each accepted press sets anew.
 */
#include "game/feedback/SwipeManagerBase.h"

#include "game/feedback/GameUtil.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"

namespace game {

void SwipeManagerBase::Update() {
  const rv::Input& input = rv::Input::Of(world());
  if (input.pointerDown() && !GameUtil::IsPointerOverInterface()) {
    mouseDown = true;
    mouseDownPos = glm::vec3(input.pointerPosition(), 0.0f);
  }
  if (input.pointerUp()) {
    mouseDown = false;  // a release never swipes
    return;
  }
  if (mouseDown) Track(Drag(input));
}

float SwipeManagerBase::Drag(const rv::Input& input) const {
  const glm::vec3 drag = glm::vec3(input.pointerPosition(), 0.0f) - mouseDownPos;
  const glm::ivec2 screen = input.screenSize();
  const bool horizontal = swipeType == Swipe::HORIZONTAL;
  const int extent = horizontal ? screen.x : screen.y;
  if (extent <= 0) return 0.0f;
  // A horizontal drag of -108 pixels on a screen 1080 pixels wide gives -0.1.
  return (horizontal ? drag.x : drag.y) / static_cast<float>(extent);
}

}  // namespace game
