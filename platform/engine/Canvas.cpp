/*
 * Derives a canvas's scale and root frame from the screen size, and keeps the canvas registered
 * with the world's EventSystem while it is enabled. The scale is computed afresh on each call, so
 * changed settings or a resized screen take effect at the next query.
 */
#include "platform/engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"

namespace rv {
namespace {

bool IsUsable(float value) { return std::isfinite(value) && value > 0.0f; }

}  // namespace

float Canvas::ScaleFor(glm::vec2 screen) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize)
    return IsUsable(scaleFactor) ? scaleFactor : 1.0f;
  if (!IsUsable(referenceResolution.x) || !IsUsable(referenceResolution.y) || !IsUsable(screen.x) ||
      !IsUsable(screen.y)) {
    return 1.0f;
  }
  const float match =
      std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
  // Blending logarithms lets doubling and halving cancel out: a 1600 x 300 screen against 800 x
  // 600 gives 1 and -1, so a match of 0.5 yields scale 1.
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

UiFrame Canvas::RootFrame(glm::vec2 screen) const {
  const float s = ScaleFor(screen);
  UiFrame frame;
  frame.rect = {glm::vec2(0.0f), screen / s};
  frame.scale = glm::vec2(s);
  return frame;
}

float Canvas::scale() const { return ScaleFor(glm::vec2(ScreenSize(world()))); }

glm::vec2 Canvas::size() const { return RootFrame(glm::vec2(ScreenSize(world()))).rect.size; }

glm::ivec2 Canvas::ScreenSize(const World& world) {
  if (const Input* input = world.GetSystem<Input>()) return input->screenSize();
  return Camera::screenSize();
}

void Canvas::OnEnable() { EventSystem::Of(world()).AddCanvas(*this); }

void Canvas::OnDisable() {
  // Looked up rather than obtained through Of(), so nothing happens when the world has no
  // EventSystem.
  if (auto* events = world().GetSystem<EventSystem>()) events->RemoveCanvas(*this);
}

}  // namespace rv
