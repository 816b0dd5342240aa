/*
 * Computes the slots of a row or column and anchors the children to them. ApplyLayout finds the
 * group's rectangle and PlaceChildren works in two passes: the first collects the children and
 * their sizes, the second places them, since alignment needs the total length first. Setters and
 * enabling or disabling only mark the layout dirty.
 */
#include "platform/engine/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace rv {

LayoutGroup::~LayoutGroup() = default;

template <class T>
void LayoutGroup::Assign(T& field, const T& value) {
  // Setting an unchanged value costs no layout pass, so callers may repeat a setter freely.
  if (field == value) return;
  field = value;
  transform().MarkLayoutDirty();
}

void LayoutGroup::SetPadding(const RectOffset& padding) { Assign(padding_, padding); }
void LayoutGroup::SetSpacing(float spacing) { Assign(spacing_, spacing); }
void LayoutGroup::SetChildAlignment(TextAnchor alignment) { Assign(childAlignment_, alignment); }
void LayoutGroup::SetChildControlWidth(bool control) { Assign(childControlWidth_, control); }
void LayoutGroup::SetChildControlHeight(bool control) { Assign(childControlHeight_, control); }

void LayoutGroup::OnEnable() { transform().MarkLayoutDirty(); }
void LayoutGroup::OnDisable() { transform().MarkLayoutDirty(); }

void LayoutGroup::ApplyLayout() {
  if (const RectTransform* own = gameObject().GetComponent<RectTransform>())
    ApplyLayout(own->rect());
}

void LayoutGroup::ApplyLayout(const UiRect& ownRect) {
  // The children's own subtrees (and any groups in them) follow in the next layout pass.
  if (PlaceChildren(ownRect)) transform().MarkLayoutDirty();
}

bool LayoutGroup::PlaceChildren(const UiRect& ownRect) {
  const UiFrame ownFrame{ownRect};
  slots_.clear();
  for (const Transform* child : transform().children()) {
    const GameObject& object = child->gameObject();
    if (!object.activeSelf() || object.pendingDestroy()) continue;
    if (RectTransform* element = object.GetComponent<RectTransform>()) {
      slots_.push_back({element, element->FrameIn(ownFrame).rect.size});
    }
  }
  // Past this point count is at least 1, which the gap count and the division below rely on.
  if (slots_.empty()) return false;
  const int count = static_cast<int>(slots_.size());

  // Indexes into the x and y of a vector, so one body of code serves both rows and columns.
  const int main = axis_ == Axis::Horizontal ? 0 : 1;
  const int cross = 1 - main;
  // Padding larger than the rectangle leaves an area of zero, not a negative one.
  const glm::vec2 inner = glm::max(
      ownRect.size - glm::vec2(padding_.left + padding_.right, padding_.top + padding_.bottom),
      glm::vec2(0.0f));
  const bool control[2] = {childControlWidth_, childControlHeight_};
  const float gaps = spacing_ * static_cast<float>(count - 1);
  float total = gaps;
  for (Slot& slot : slots_) {
    // With 320 units inside the padding, three children and a spacing of 10, the gaps take 20 and
    // each child gets 100.
    if (control[main])
      slot.size[main] = std::max(0.0f, (inner[main] - gaps) / static_cast<float>(count));
    if (control[cross]) slot.size[cross] = inner[cross];
    total += slot.size[main];
  }

  // Fractions of the free space that lie before a child: left of it, and above it.
  const float leftShare = HorizontalFraction(childAlignment_);
  const float topShare = 1.0f - VerticalFraction(childAlignment_);
  // Two children of 100 with a spacing of 20 fill 220 of 300 units; a share of 0.5 puts the first
  // at 40 and the second at 160. If the children do not fit, the free space is negative and a
  // centred block sticks out equally at both ends.
  float cursor = (inner[main] - total) * (main == 0 ? leftShare : topShare);
  bool moved = false;
  for (const Slot& slot : slots_) {
    const glm::vec2 size = slot.size;
    glm::vec2 inset;  // from the left and from the top of the padded area
    inset[main] = cursor;
    inset[cross] = (inner[cross] - size[cross]) * (cross == 0 ? leftShare : topShare);
    // The compound assignment always makes the call, so both edges are placed even when an earlier
    // one has already reported a change.
    moved |=
        slot.element->PlaceAgainstEdge(RectTransform::Edge::Left, padding_.left + inset.x, size.x);
    moved |=
        slot.element->PlaceAgainstEdge(RectTransform::Edge::Top, padding_.top + inset.y, size.y);
    cursor += size[main] + spacing_;
  }
  return moved;
}

}  // namespace rv
