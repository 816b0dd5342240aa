/*
 * Recolours the image, text and shadow on one object, switching between a normal colour pair and
 * an unavailable one. The normal pair is read from the parts once, guarded by `savedColor`, and
 * later switches are computed from that stored pair and not from what is on screen, so repeated
 * greying does not add up.
 */
#include "game/screens/UIRecolorableUpgrade.h"

#include "platform/engine/GameObject.h"

namespace game {
namespace {

constexpr rv::Color kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kShadowDarkening = 0.3f;
constexpr float kGreyDesaturation = 0.4f;
constexpr float kGreyDarkening = 0.4f;

// Component-wise linear blend from `from` toward `to`, alpha included.
rv::Color Blend(const rv::Color& from, const rv::Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace

void UIRecolorableUpgrade::Awake() {
  FindParts();
  SaveColors();
}

void UIRecolorableUpgrade::SetBaseColor(const rv::Color& c) {
  // Looked up again here because the object may be inactive, with `Awake` not yet run.
  FindParts();
  if (!useAutomaticColors) return;
  Apply(c, Blend(c, kOpaqueBlack, kShadowDarkening));
  // Clearing the flag makes `SaveColors` read back the colours just applied, which turns them into
  // the new normal pair.
  savedColor = false;
  SaveColors();
}

void UIRecolorableUpgrade::SetColor(bool alternate) {
  SaveColors();
  if (useAutomaticColors) {
    Apply(alternate ? grey(startColor) : startColor,
          alternate ? grey(shadowStartColor) : shadowStartColor);
  } else {
    Apply(alternate ? altColor : startColor, alternate ? shadowAltColor : shadowStartColor);
  }
}

// Pure red has a luma of 0.299, becomes about (0.72, 0.12, 0.12) after the first blend and (0.43,
// 0.07, 0.07) after the second. Alpha moves toward 1 in both steps, so 0 becomes 0.4 and then
// 0.64.
rv::Color UIRecolorableUpgrade::grey(const rv::Color& c) {
  // The usual luma weights.
  const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  const rv::Color m = Blend(c, {l, l, l, 1.0f}, kGreyDesaturation);
  return Blend(m, kOpaqueBlack, kGreyDarkening);
}

void UIRecolorableUpgrade::FindParts() {
  image_ = gameObject().GetComponent<rv::UiImage>();
  text_ = gameObject().GetComponent<rv::UiText>();
  shadow_ = gameObject().GetComponent<rv::UiShadow>();
}

void UIRecolorableUpgrade::SaveColors() {
  if (savedColor) return;
  savedColor = true;
  if (const rv::UiImage* image = image_.get()) startColor = image->color;
  // Read after the image, so the text's colour wins when the object has both. A missing part
  // leaves the stored value as it was.
  if (const rv::UiText* label = text_.get()) startColor = label->color;
  if (const rv::UiShadow* shadow = shadow_.get()) shadowStartColor = shadow->effectColor;
}

void UIRecolorableUpgrade::Apply(const rv::Color& color, const rv::Color& shadowColor) {
  if (rv::UiImage* image = image_.get()) image->color = color;
  if (rv::UiText* label = text_.get()) label->color = color;
  if (rv::UiShadow* shadow = shadow_.get()) shadow->effectColor = shadowColor;
}

}  // namespace game
