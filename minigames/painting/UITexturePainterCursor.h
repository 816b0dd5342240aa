#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"

namespace minigames {

// On the interface element that shows the brush: follows the pointer and sets the brush size.
// Place it before the painter camera in the scene so the camera cuts the brush where the pointer
// is in this frame. The element's image shows only once the pointer has been somewhere (moved or
// pressed): until then the pointer has no place (a touch screen before the first touch) and the
// brush would sit in a corner. Main thread only.
class UITexturePainterCursor final : public rv::Component {
 public:
  UITexturePainterCursor() : Component(rv::kUpdate) {}

  // The pointer position of this frame, in screen pixels.
  static glm::vec2 position;
  // The brush side as a fraction of the screen width.
  static float sizeAsScreenWidthPercent;
  static rv::Ref<rv::RectTransform> cursorRect;

  float initialBrushSize = 0.2f;

  // Sets the brush size and sizes the cursor to the painter camera's pixel width x p x 2.
  static void SetSize(float screenWidthPercent);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowBrushOnceThePointerIsPlaced();

  bool placed_ = false;
  glm::vec2 firstPosition_{0.0f};
};

}  // namespace minigames
