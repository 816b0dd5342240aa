#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace rv {

// An axis-aligned rectangle: its lower-left corner and its size.
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  // Edges included.
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
           point.y <= min.y + size.y;
  }
};

// Where an interface element lies: its rectangle in its own units, relative to its pivot, and the
// mapping of those units to screen pixels (screen = origin + local * scale). Rotation is not
// modelled: interface elements stay axis-aligned.
struct UiFrame {
  UiRect rect;
  glm::vec2 origin{0.0f};
  glm::vec2 scale{1.0f};

  glm::vec2 ToScreen(glm::vec2 local) const { return origin + local * scale; }
  glm::vec2 ToLocal(glm::vec2 screen) const { return (screen - origin) / scale; }
  UiRect ScreenRect() const {
    const glm::vec2 a = ToScreen(rect.min);
    const glm::vec2 b = ToScreen(rect.max());
    return {glm::min(a, b), glm::abs(b - a)};
  }
};

}  // namespace rv
