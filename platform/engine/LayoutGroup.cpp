#include "platform/engine/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace rv {

LayoutGroup::~LayoutGroup() = default;

void LayoutGroup::ApplyLayout() {
  if (const RectTransform* own = gameObject().GetComponent<RectTransform>())
    ApplyLayout(own->rect());
}

void LayoutGroup::ApplyLayout(const UiRect& ownRect) {
  const UiFrame ownFrame{ownRect};
  slots_.clear();
  for (const Transform* child : transform().children()) {
    const GameObject& object = child->gameObject();
    if (!object.activeSelf() || object.pendingDestroy()) continue;
    if (RectTransform* element = object.GetComponent<RectTransform>()) {
      slots_.push_back({element, element->FrameIn(ownFrame).rect.size});
    }
  }
  if (slots_.empty()) return;
  const int count = static_cast<int>(slots_.size());

  const int main = axis_ == Axis::Horizontal ? 0 : 1;
  const int cross = 1 - main;
  const glm::vec2 inner =
      glm::max(ownRect.size - glm::vec2(padding.left + padding.right, padding.top + padding.bottom),
               glm::vec2(0.0f));
  const bool control[2] = {childControlWidth, childControlHeight};
  const float gaps = spacing * static_cast<float>(count - 1);
  float total = gaps;
  for (Slot& slot : slots_) {
    if (control[main])
      slot.size[main] = std::max(0.0f, (inner[main] - gaps) / static_cast<float>(count));
    if (control[cross]) slot.size[cross] = inner[cross];
    total += slot.size[main];
  }

  // Fractions of the free space that lie before a child: left of it, and above it.
  const float leftShare = HorizontalFraction(childAlignment);
  const float topShare = 1.0f - VerticalFraction(childAlignment);
  float cursor = (inner[main] - total) * (main == 0 ? leftShare : topShare);
  for (const Slot& slot : slots_) {
    const glm::vec2 size = slot.size;
    glm::vec2 inset;  // from the left and from the top of the padded area
    inset[main] = cursor;
    inset[cross] = (inner[cross] - size[cross]) * (cross == 0 ? leftShare : topShare);
    slot.element->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, padding.left + inset.x,
                                                size.x);
    slot.element->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, padding.top + inset.y,
                                                size.y);
    cursor += size[main] + spacing;
  }
}

}  // namespace rv
