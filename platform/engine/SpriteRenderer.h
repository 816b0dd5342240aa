#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Renderer.h"

namespace rv {

// A flat, tinted image in the object's XY plane (a gradient, a decal). `sprite` names the image;
// an empty name draws a plain quad in `color`.
class SpriteRenderer final : public Renderer {
 public:
  SpriteRenderer() = default;

  std::string sprite;
  Color color;
  glm::vec2 size{1.0f, 1.0f};
  bool flipX = false;
  bool flipY = false;
};

}  // namespace rv
