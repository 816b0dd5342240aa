#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace rv {

// A drop shadow the front end draws under the graphic on the same object: a copy of it in
// effectColor, offset by effectDistance units (x right, y up).
class UiShadow final : public Component {
 public:
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};
  // The shadow's alpha is multiplied by the graphic's.
  bool useGraphicAlpha = true;
};

}  // namespace rv
