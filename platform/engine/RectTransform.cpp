/*
 * Computes where interface elements lie by walking from the scene root down to the object, each
 * element turning its parent's frame into its own. Frames are worked out anew on each request, so
 * reading one needs no earlier layout pass. Changes made through the setters only mark the layout
 * as changed.
 */
#include "platform/engine/RectTransform.h"

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace rv {
namespace {

struct Resolved {
  UiFrame frame;
  bool underCanvas = false;
};

// The recursion reaches the root first, so the outermost Canvas sets the frame. A Canvas nested
// below it is laid out by its RectTransform like any other element.
Resolved Resolve(const Transform& transform, glm::vec2 screen) {
  Resolved resolved;
  if (const Transform* parent = transform.parent()) {
    resolved = Resolve(*parent, screen);
  } else {
    resolved.frame.rect = {glm::vec2(0.0f), screen};
  }
  const GameObject& object = transform.gameObject();
  if (!resolved.underCanvas) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
      // Returning here skips the canvas object's own RectTransform.
      return {canvas->RootFrame(screen), true};
    }
  }
  if (const RectTransform* element = object.GetComponent<RectTransform>()) {
    resolved.frame = element->FrameIn(resolved.frame);
  }
  return resolved;
}

}  // namespace

UiFrame FrameOf(const GameObject& object) {
  return Resolve(object.transform(), glm::vec2(Canvas::ScreenSize(object.world()))).frame;
}

void RectTransform::Awake() { transform().MarkLayoutChanged(); }
void RectTransform::OnEnable() { transform().MarkLayoutChanged(); }
void RectTransform::OnDisable() { transform().MarkLayoutChanged(); }

void RectTransform::Assign(glm::vec2& field, glm::vec2 value) {
  if (field == value) return;
  field = value;
  transform().MarkLayoutChanged();
}

UiFrame RectTransform::FrameIn(const UiFrame& parent) const {
  // On one axis, take a parent from -200 to 200, anchors 0 and 1, pivot 0.5, sizeDelta -20 and no
  // offset. The span is 400, the size 380 and the pivot point 0, so the rectangle runs from -190
  // to 190 around the pivot.
  const glm::vec2 lowAnchor = parent.rect.min + anchorMin_ * parent.rect.size;
  const glm::vec2 highAnchor = parent.rect.min + anchorMax_ * parent.rect.size;
  const glm::vec2 span = highAnchor - lowAnchor;
  const glm::vec2 size = span + sizeDelta_;
  const glm::vec2 pivotPoint = lowAnchor + span * pivot_ + anchoredPosition_;
  const glm::vec3& scale = transform().localScale();
  UiFrame frame;
  frame.rect = {-pivot_ * size, size};
  frame.origin = parent.ToScreen(pivotPoint);
  frame.scale = parent.scale * glm::vec2(scale.x, scale.y);
  return frame;
}

UiFrame RectTransform::frame() const { return FrameOf(gameObject()); }

void RectTransform::SetParent(Transform* newParent, bool keepScreenPosition) {
  // Must be read before the parent changes, as the frame depends on the ancestors.
  const glm::vec2 pivotOnScreen = frame().origin;
  transform().SetParent(newParent, false);
  if (!keepScreenPosition) return;
  const UiFrame parentFrame =
      newParent != nullptr ? FrameOf(newParent->gameObject())
                           : UiFrame{{glm::vec2(0.0f), glm::vec2(Canvas::ScreenSize(world()))}};
  const glm::vec2 wanted = parentFrame.ToLocal(pivotOnScreen);
  const glm::vec2 current = parentFrame.ToLocal(FrameIn(parentFrame).origin);
  // anchoredPosition adds directly to the pivot point in the parent's units, so the difference
  // between the two points can be added to it unscaled.
  SetAnchoredPosition(anchoredPosition_ + (wanted - current));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  if (PlaceAgainstEdge(edge, inset, size)) transform().MarkLayoutChanged();
}

bool RectTransform::PlaceAgainstEdge(Edge edge, float inset, float size) {
  const int axis = edge == Edge::Left || edge == Edge::Right ? 0 : 1;
  const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  // For the right edge with inset 10, size 100 and pivot 0.5 this gives -10 - 50 = -60, which puts
  // the element's right side 10 units inside the parent. The other axis is left alone.
  const float position =
      fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  const bool changed = anchorMin_[axis] != anchor || anchorMax_[axis] != anchor ||
                       sizeDelta_[axis] != size || anchoredPosition_[axis] != position;
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  anchoredPosition_[axis] = position;
  return changed;
}

}  // namespace rv
