#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/UiFrame.h"

namespace rv {

class TypeRegistry;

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
//
// Every setter that changes a value marks the layout for the EventSystem's next layout pass.
class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 anchoredPosition() const { return anchoredPosition_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 value) { Assign(anchorMin_, value); }
  void SetAnchorMax(glm::vec2 value) { Assign(anchorMax_, value); }
  // Both anchors at one point.
  void SetAnchors(glm::vec2 value) {
    SetAnchorMin(value);
    SetAnchorMax(value);
  }
  void SetPivot(glm::vec2 value) { Assign(pivot_, value); }
  void SetAnchoredPosition(glm::vec2 value) { Assign(anchoredPosition_, value); }
  void SetSizeDelta(glm::vec2 value) { Assign(sizeDelta_, value); }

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

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LayoutGroup;                             // places its children without marking
  friend void RegisterUiTypes(TypeRegistry& registry);  // scene fields, before Awake

  void Assign(glm::vec2& field, glm::vec2 value);
  // SetInsetAndSizeFromParentEdge; returns whether a value changed.
  bool PlaceAgainstEdge(Edge edge, float inset, float size);

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
};

// The frame of the object's nearest element (the screen for an object outside any canvas).
UiFrame FrameOf(const GameObject& object);

}  // namespace rv
