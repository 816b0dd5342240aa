/*
 * Turns the primary pointer into stick deflections and raises them as events. Update handles a
 * press, then a release, then the drag, so a press and release in the same frame raise down and up
 * but no move.
 */
#include "game/feedback/SimpleJoystick.h"

#include <algorithm>

#include "game/feedback/GameUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"

namespace game {

WorldEvent<glm::vec2> SimpleJoystick::onJoystickMoved;
WorldEvent<glm::vec2> SimpleJoystick::onJoystickDown;
WorldEvent<glm::vec2> SimpleJoystick::onJoystickUp;

void SimpleJoystick::Start() {
  const glm::ivec2 screen = rv::Input::Of(world()).screenSize();
  // A height of 0 gives a ratio of 0 instead of a division by zero.
  aspectRatio = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 0.0f;
}

void SimpleJoystick::Update() {
  const rv::Input& input = rv::Input::Of(world());
  const glm::vec2 pointer = input.pointerPosition();
  if (input.pointerDown() && !GameUtil::IsPointerOverInterface()) {
    mouseDown = true;
    mouseDownPos = glm::vec3(pointer, 0.0f);
    onJoystickDown.Raise(pointer);
  }
  if (input.pointerUp()) {
    mouseDown = false;
    // The centred stick is not sent through onJoystickMoved; listeners learn of it from
    // onJoystickUp.
    normalizedDeltaPos = glm::vec2(0.0f);
    onJoystickUp.Raise(pointer);
  }
  if (!mouseDown) return;
  deltaPos = glm::vec3(pointer, 0.0f) - mouseDownPos;
  // Both axes are scaled by the width, so a full deflection is the same drag either way.
  const float fullDrag = sensitivity * static_cast<float>(input.screenSize().x);
  normalizedDeltaPos = {Deflection(deltaPos.x, fullDrag), Deflection(deltaPos.y, fullDrag)};
  onJoystickMoved.Raise(normalizedDeltaPos);
}

float SimpleJoystick::Deflection(float drag, float fullDrag) {
  // With sensitivity 0.2 and a width of 1000, full drag is 200 pixels: 50 pixels give 0.25, and
  // 300 are clamped to 1.
  if (fullDrag != 0.0f) return std::clamp(drag / fullDrag, -1.0f, 1.0f);
  if (!warnedAboutSensitivity_) {
    warnedAboutSensitivity_ = true;
    rv::Console::Warning(
        "SimpleJoystick: sensitivity is 0 (or the screen width is unknown), so any drag is a "
        "full deflection; set sensitivity to the fraction of the screen width for full deflection",
        &gameObject());
  }
  return drag > 0.0f ? 1.0f : (drag < 0.0f ? -1.0f : 0.0f);
}

}  // namespace game
