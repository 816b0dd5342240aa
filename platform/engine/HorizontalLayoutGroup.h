#pragma once

#include "platform/engine/LayoutGroup.h"

namespace rv {

// Lays its children out left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(Axis::Horizontal) {}
};

}  // namespace rv
