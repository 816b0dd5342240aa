/*
 * Computes the drawn colour from the two stored colours at each call and looks the RectTransform
 * up on the object.
 */
#include "platform/engine/UiGraphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace rv {

UiGraphic::~UiGraphic() = default;

Color UiGraphic::drawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* UiGraphic::rectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

}  // namespace rv
