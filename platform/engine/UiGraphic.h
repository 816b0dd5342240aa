#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace rv {

class RectTransform;

// Base of the drawn interface elements (images, texts). `color` is the element's own colour; a
// button multiplies a tint over it (normal, pressed, disabled) without touching `color`, so game
// code that recolours an element and a button's tint do not overwrite each other. With
// raycastTarget the element catches pointer presses and counts for EventSystem::IsPointerOverUI.
class UiGraphic : public Component {
 public:
  ~UiGraphic() override;

  Color color;
  bool raycastTarget = true;

  const Color& tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }
  // What the front end draws: color times tint, component by component.
  Color drawColor() const;

  RectTransform* rectTransform() const;

 protected:
  UiGraphic() = default;

 private:
  Color tint_;
};

}  // namespace rv
