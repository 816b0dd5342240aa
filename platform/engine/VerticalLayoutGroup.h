#pragma once

#include "platform/engine/LayoutGroup.h"

namespace rv {

// Lays its children out top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(Axis::Vertical) {}
};

}  // namespace rv
