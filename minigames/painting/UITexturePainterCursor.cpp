/*
 * Publishes the pointer position and brush size as statics, which TexturePainterCamera reads to
 * place its cut, and moves the cursor element along. The image is hidden in Start and shown again
 * by the first Update that sees the pointer pressed or moved.
 */
#include "minigames/painting/UITexturePainterCursor.h"

#include "minigames/painting/TexturePainterCamera.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiImage.h"

namespace minigames {

glm::vec2 UITexturePainterCursor::position{0.0f};
float UITexturePainterCursor::sizeAsScreenWidthPercent = 0.2f;
rv::Ref<rv::RectTransform> UITexturePainterCursor::cursorRect;

void UITexturePainterCursor::SetSize(float screenWidthPercent) {
  sizeAsScreenWidthPercent = screenWidthPercent;
  rv::RectTransform* rect = cursorRect.get();
  if (rect == nullptr) return;
  const rv::Camera* camera = TexturePainterCamera::viewCamera.get();
  // Without a painter camera the screen width is used, so the cursor still gets a size.
  const float width =
      static_cast<float>(camera != nullptr ? camera->pixelWidth() : rv::Camera::screenSize().x);
  // On a view 1000 pixels wide, 0.2 gives a side of 400 pixels.
  const float side = width * screenWidthPercent * 2.0f;
  rect->SetSizeDelta({side, side});
}

void UITexturePainterCursor::Awake() {
  if (auto* rect = gameObject().GetComponent<rv::RectTransform>())
    cursorRect = rv::Ref<rv::RectTransform>(rect);
}

void UITexturePainterCursor::Start() {
  SetSize(initialBrushSize);
  firstPosition_ = rv::Input::Of(world()).pointerPosition();
  if (auto* image = gameObject().GetComponent<rv::UiImage>()) image->SetEnabled(false);
}

void UITexturePainterCursor::ShowBrushOnceThePointerIsPlaced() {
  if (placed_) return;
  const rv::Input& input = rv::Input::Of(world());
  // A press counts even at the starting position, because a first touch may land exactly there.
  placed_ = input.pointerDown() || input.pointerHeld() || position != firstPosition_;
  if (!placed_) return;
  if (auto* image = gameObject().GetComponent<rv::UiImage>()) image->SetEnabled(true);
}

void UITexturePainterCursor::Update() {
  position = rv::Input::Of(world()).pointerPosition();
  ShowBrushOnceThePointerIsPlaced();
  // The cursor's anchors sit at the canvas's lower-left corner, so its anchored position is the
  // pointer's screen position.
  if (rv::RectTransform* rect = cursorRect.get();
      rect != nullptr && &rect->gameObject() == &gameObject()) {
    rect->SetAnchoredPosition(position);
  } else {
    // The shared cursorRect may be empty or belong to another object, and this element then moves
    // its own transform instead.
    transform().SetPosition({position.x, position.y, 0.0f});
  }
}

}  // namespace minigames
