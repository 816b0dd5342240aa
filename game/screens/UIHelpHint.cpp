/*
 * Shows, hides and animates a pointer and its line of text. Awake records where both rest, and
 * later positions are computed from those rest points, so the movement does not add up over
 * frames. While the pointer is enabled, Update bobs it and then pulls the label back inside the
 * screen.
 */
#include "game/screens/UIHelpHint.h"

#include <cmath>

#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/World.h"

namespace game {
namespace {

constexpr float kTwoPi = 6.2831853f;

rv::RectTransform* RectOf(rv::Component* component) {
  return component != nullptr ? component->gameObject().GetComponent<rv::RectTransform>() : nullptr;
}

rv::RectTransform* RectOf(rv::GameObject* object) {
  return object != nullptr ? object->GetComponent<rv::RectTransform>() : nullptr;
}

}  // namespace

UIHelpHint::UIHelpHint() : Component(rv::kUpdate) {
  RegisterMessage("ShowHint", [this](const rv::MessageArg&) { SetVisible(true); });
  RegisterMessage("HideHint", [this](const rv::MessageArg&) { SetVisible(false); });
}

void UIHelpHint::Awake() {
  if (rv::RectTransform* rect = RectOf(graphic.get())) graphicRest_ = rect->anchoredPosition();
  if (rv::RectTransform* rect = RectOf(label.get())) labelRest_ = rect->anchoredPosition();
}

void UIHelpHint::SetVisible(bool visible) {
  if (rv::UiGraphic* shown = graphic.get()) shown->SetEnabled(visible);
  if (rv::GameObject* line = label.get()) line->SetActive(visible);
  // Hiding in mid-tap would leave the pointer displaced, so it goes back to its rest point.
  if (!visible) {
    if (rv::RectTransform* rect = RectOf(graphic.get())) rect->SetAnchoredPosition(graphicRest_);
  }
}

bool UIHelpHint::visible() const {
  const rv::UiGraphic* shown = graphic.get();
  return shown != nullptr && shown->enabled();
}

void UIHelpHint::Update() {
  if (!visible()) return;
  if (rv::RectTransform* rect = RectOf(graphic.get()); rect != nullptr && beatSeconds > 0.0f) {
    const float phase = std::fmod(world().time().unscaledTime() / beatSeconds, 1.0f);
    // Goes from 0 to 1 and back over one beat: with beatSeconds 0.8 and bob 16, the pointer is at
    // rest at 0 s and 16 units lower at 0.4 s.
    const float beat = 0.5f - 0.5f * std::cos(kTwoPi * phase);
    rect->SetAnchoredPosition(graphicRest_ - glm::vec2(0.0f, bob * beat));
  }
  KeepLabelOnScreen();
}

void UIHelpHint::KeepLabelOnScreen() {
  rv::RectTransform* rect = RectOf(label.get());
  if (rect == nullptr) return;
  const rv::UiFrame frame = rect->frame();
  const rv::UiRect shown = frame.ScreenRect();
  const float screenWidth = static_cast<float>(rv::Canvas::ScreenSize(world()).x);
  const float shiftNow = rect->anchoredPosition().x - labelRest_.x;
  // Takes out the shift already applied, giving the left edge the label has at rest. At scale 2, a
  // rest edge of -30 px needs 15 units; the next frame measures 0, subtracts 15 * 2 and finds -30
  // again, so the label stays put.
  const float restMin = shown.min.x - shiftNow * frame.scale.x;
  float shift = 0.0f;  // in pixels
  if (restMin < 0.0f) shift = -restMin;
  // Tested last, so when both edges stick out the right one decides.
  if (restMin + shown.size.x > screenWidth) shift = screenWidth - (restMin + shown.size.x);
  const float wanted = labelRest_.x + shift / frame.scale.x;
  if (std::abs(wanted - rect->anchoredPosition().x) > 0.01f) {
    rect->SetAnchoredPosition({wanted, labelRest_.y});
  }
}

}  // namespace game
