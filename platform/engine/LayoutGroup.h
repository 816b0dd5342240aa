#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/TextAnchor.h"
#include "platform/engine/UiFrame.h"

namespace rv {

class RectTransform;

// Space kept free inside a layout group's rectangle, in canvas units.
struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

// Places the active children (those with a RectTransform, not being destroyed) of its element in
// a row or a column, in sibling order: `spacing` units apart inside the padding, the block placed
// and each child aligned across by childAlignment. A child keeps its own size unless the group
// controls it: along the row the controlled children share the free length equally, across it
// they fill it. The Transform's scale of a child is not counted (a highlighted, enlarged button
// keeps its slot).
//
// The EventSystem applies every enabled group of its canvases at the start of each frame, before
// each hit test and before drawing; ApplyLayout places the children at once. Children are
// anchored to the group's top-left corner.
class LayoutGroup : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  ~LayoutGroup() override;

  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;

  Axis axis() const { return axis_; }
  void ApplyLayout();
  // Places the children inside the group's own rectangle (in its units, relative to its pivot).
  void ApplyLayout(const UiRect& ownRect);

 protected:
  explicit LayoutGroup(Axis axis) : axis_(axis) {}

 private:
  struct Slot {
    RectTransform* element;
    glm::vec2 size;
  };

  Axis axis_;
  std::vector<Slot> slots_;  // reused by every pass
};

}  // namespace rv
