/*
 * Applies two colours to a gradient sprite and a camera, on a direct call or through a message
 * registered at construction.
 */
#include "game/feedback/BGGradient.h"

#include "platform/engine/GameObject.h"

namespace game {

BGGradient::BGGradient() {
  RegisterMessage("SetColor", [this](const rv::MessageArg&) { SetColor(); });
}

void BGGradient::SetColor() {
  if (rv::SpriteRenderer* sprite = gradient.get()) {
    sprite->color = topColor;
    rv::Transform& node = sprite->transform();
    glm::vec3 position = node.localPosition();
    // Only y changes: the default height of 14 gives 19.5.
    position.y = gradientHeight + kHeightMargin;
    node.SetLocalPosition(position);
  }
  if (rv::Camera* view = camera.get()) view->backgroundColor = bottomColor;
}

}  // namespace game
