#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace rv {
class Camera;
class FakeInputSource;
class World;
}  // namespace rv

namespace minigames {

class PaintableObject;

// Scripted rubbing for headless runs, tests and benchmarks.
class PaintingRub {
 public:
  // The screen rectangle (x0, y0, x1, y1, pixels) the object's mesh covers in the camera's view.
  static glm::vec4 ScreenRect(const rv::Camera& camera, const PaintableObject& object);
  // Pointer positions, one per frame, that sweep the brush over the rectangle in rows half a brush
  // apart (so every point of it is passed), starting at its lower-left corner.
  static std::vector<glm::vec2> Zigzag(const glm::vec4& rect, float brushPixels);
  // Holds the pointer down along the path, one point per frame (the world ticks by dt each), and
  // lets go after the last one.
  static void Stroke(rv::World& world, rv::FakeInputSource& input,
                     const std::vector<glm::vec2>& path, double dt);
};

}  // namespace minigames
