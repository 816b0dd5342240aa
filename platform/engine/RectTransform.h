#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/UiFrame.h"

namespace rv {

// The layout of an interface element inside its parent element, beside the object's Transform.
// Anchors are fractions of the parent's rectangle; the element's pivot sits at the point the
// anchors give (interpolated by the pivot when they are apart) plus anchoredPosition; its size is
// the anchors' span plus sizeDelta. Units are the canvas's (screen pixels divided by its scale).
//
// The nearest ancestor with a RectTransform is the parent element; an object in between without
// one passes its parent's rectangle on. The root Canvas (Canvas.h) spans the screen. Of the
// Transform only the local scale is used (x and y, around the pivot); its position and rotation
// do not move interface elements, so re-parent them with SetParent below to keep their place.
// Main thread only.
class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // This element's frame inside a parent frame.
  UiFrame FrameIn(const UiFrame& parent) const;
  // This element's frame on the screen, from its ancestors' rectangles and its canvas. O(depth).
  UiFrame frame() const;
  // Its rectangle in its own units, relative to the pivot.
  UiRect rect() const { return frame().rect; }
  UiRect ScreenRect() const { return frame().ScreenRect(); }
  glm::vec2 ScreenCenter() const { return ScreenRect().center(); }

  // Moves the element under newParent (nullptr: to the scene root). With keepScreenPosition its
  // pivot stays where it is on the screen (anchoredPosition changes), else anchoredPosition stays.
  void SetParent(Transform* newParent, bool keepScreenPosition);

  // Places the element against one edge of its parent: anchors on that edge, `inset` units from
  // it, `size` units across along that axis (layout groups use it).
  enum class Edge { Left, Right, Bottom, Top };
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
};

// The frame of the object's nearest element (the screen for an object outside any canvas).
UiFrame FrameOf(const GameObject& object);

}  // namespace rv
