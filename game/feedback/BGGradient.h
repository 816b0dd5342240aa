#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"

namespace game {

// A scene-authoring helper for a two-colour background: a gradient sprite in the top colour over
// the camera's background in the bottom colour. Does nothing by itself; SetColor (also reachable
// as the "SetColor" message) applies the values.
class BGGradient final : public rv::Component {
 public:
  BGGradient();

  rv::Color topColor;
  rv::Color bottomColor;
  float gradientHeight = 14.0f;
  rv::Ref<rv::SpriteRenderer> gradient;
  rv::Ref<rv::Camera> camera;

  // The sprite's colour = topColor and its local y = gradientHeight + 5.5; the camera's
  // background = bottomColor. A reference that is not set is skipped.
  void SetColor();

  // The sprite's top edge sits this far above the gradient height.
  static constexpr float kHeightMargin = 5.5f;
};

}  // namespace game
