/*
 * Plays the part of a player rubbing over an object. ScreenRect bounds the object on screen,
 * Zigzag covers that rectangle with a path, and Stroke feeds the path to a fake input source,
 * ticking the world at each point.
 */
#include "minigames/painting/PaintingRub.h"

#include <algorithm>

#include "minigames/painting/PaintableObject.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace minigames {

glm::vec4 PaintingRub::ScreenRect(const rv::Camera& camera, const PaintableObject& object) {
  // Inverted bounds, so the first corner projected replaces both.
  glm::vec2 low(1e9f), high(-1e9f);
  const rv::MeshRenderer* mesh = object.renderer();
  if (mesh == nullptr) return glm::vec4(0.0f);
  for (int corner = 0; corner < rv::MeshRenderer::kCorners; ++corner) {
    const glm::vec3 world = mesh->transform().TransformPoint(mesh->LocalCorner(corner));
    const glm::vec2 screen(camera.WorldToScreenPoint(world));
    low = glm::min(low, screen), high = glm::max(high, screen);
  }
  return {low.x, low.y, high.x, high.y};
}

std::vector<glm::vec2> PaintingRub::Zigzag(const glm::vec4& rect, float brushPixels) {
  std::vector<glm::vec2> path;
  // Half a brush between points makes neighbouring dabs overlap; the minimum of 1 keeps the loops
  // advancing when brushPixels is 0.
  const float step = std::max(brushPixels * 0.5f, 1.0f);
  bool rightwards = true;
  // Running half a step past the edge, clamped by min, puts the last row within half a step of it:
  // height 11 with step 4 gives rows 0, 4, 8 and 11.
  for (float y = rect.y; y <= rect.w + step * 0.5f; y += step) {
    const float row = std::min(y, rect.w);
    for (float x = 0.0f; x <= (rect.z - rect.x) + step * 0.5f; x += step) {
      const float along = std::min(x, rect.z - rect.x);
      path.emplace_back(rightwards ? rect.x + along : rect.z - along, row);
    }
    rightwards = !rightwards;
  }
  return path;
}

void PaintingRub::Stroke(rv::World& world, rv::FakeInputSource& input,
                         const std::vector<glm::vec2>& path, double dt) {
  if (path.empty()) return;
  input.PressAt(path.front());
  world.Tick(dt);
  for (std::size_t i = 1; i < path.size(); ++i) {
    input.MoveTo(path[i]);
    world.Tick(dt);
  }
  // The release needs a tick of its own for the world to see it, so n points take n + 1 ticks.
  input.Release();
  world.Tick(dt);
}

}  // namespace minigames
