#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/TextAnchor.h"
#include "platform/engine/UiFrame.h"

namespace rv {

class RectTransform;
class TypeRegistry;

// Space kept free inside a layout group's rectangle, in canvas units.
struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  bool operator==(const RectOffset&) const = default;
};

// Places the active children (those with a RectTransform, not being destroyed) of its element in
// a row or a column, in sibling order: `spacing` units apart inside the padding, the block placed
// and each child aligned across by childAlignment. A child keeps its own size unless the group
// controls it: along the row the controlled children share the free length equally, across it
// they fill it. The Transform's scale of a child is not counted (a highlighted, enlarged button
// keeps its slot).
//
// The EventSystem applies the enabled groups of its canvases whose layout changed at the start of
// each frame, before each hit test and before drawing; ApplyLayout places the children at once.
// Children are anchored to the group's top-left corner. The setters mark the layout as changed.
class LayoutGroup : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  ~LayoutGroup() override;

  const RectOffset& padding() const { return padding_; }
  float spacing() const { return spacing_; }
  TextAnchor childAlignment() const { return childAlignment_; }
  bool childControlWidth() const { return childControlWidth_; }
  bool childControlHeight() const { return childControlHeight_; }
  void SetPadding(const RectOffset& padding);
  void SetSpacing(float spacing);
  void SetChildAlignment(TextAnchor alignment);
  void SetChildControlWidth(bool control);
  void SetChildControlHeight(bool control);

  Axis axis() const { return axis_; }
  void ApplyLayout();
  // Places the children inside the group's own rectangle (in its units, relative to its pivot).
  void ApplyLayout(const UiRect& ownRect);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit LayoutGroup(Axis axis) : axis_(axis) {}

 private:
  friend class EventSystem;                             // lays out inside its layout pass
  friend void RegisterUiTypes(TypeRegistry& registry);  // scene fields, before Awake

  struct Slot {
    RectTransform* element;
    glm::vec2 size;
  };

  // Places the children; returns whether any of them moved or changed size.
  bool PlaceChildren(const UiRect& ownRect);
  template <class T>
  void Assign(T& field, const T& value);

  RectOffset padding_;
  float spacing_ = 0.0f;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  bool childControlWidth_ = false;
  bool childControlHeight_ = false;
  Axis axis_;
  std::vector<Slot> slots_;  // reused by every pass
};

}  // namespace rv
