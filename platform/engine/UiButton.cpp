/*
 * Counts the pointers pressing a button, raises its click event and tints its target graphic; a
 * change of interactable_ or pressCount_ is followed by ApplyTint.
 */
#include "platform/engine/UiButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Sound.h"
#include "platform/engine/UiGraphic.h"

namespace rv {

UiButton::UiButton() = default;
UiButton::~UiButton() = default;

void UiButton::AddListener(std::function<void()> handler) {
  listeners_.push_back(onClick.Subscribe(std::move(handler)));
}

void UiButton::RemoveAllListeners() {
  onClick.Clear();
  listeners_.clear();
}

void UiButton::ReplaceListeners(std::function<void()> handler) {
  RemoveAllListeners();
  AddListener(std::move(handler));
}

void UiButton::SetInteractable(bool interactable) {
  interactable_ = interactable;
  ApplyTint();
}

void UiButton::OnPointerDown() {
  ++pressCount_;
  ApplyTint();
}

void UiButton::OnPointerUp() {
  // OnDisable may have zeroed the count while a pointer was down, so its later release must not go
  // below 0.
  if (pressCount_ > 0) --pressCount_;
  ApplyTint();
}

bool UiButton::OnPointerClick() {
  if (!isActiveAndEnabled() || !interactable_) return false;
  PlaySound(world(), SoundShape::Click);
  // A handler may destroy the button, so no member is touched after this call.
  onClick.Raise();
  return true;
}

void UiButton::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<UiGraphic>();
}

void UiButton::OnEnable() { ApplyTint(); }

void UiButton::OnDisable() {
  pressCount_ = 0;
  ApplyTint();
}

void UiButton::ApplyTint() {
  if (!tintTarget) return;
  UiGraphic* graphic = targetGraphic.get();
  if (graphic == nullptr) return;
  // Not interactable wins over pressed, since a press can be held in that state.
  if (!interactable_)
    graphic->SetTint(disabledColor);
  else if (pressCount_ > 0)
    graphic->SetTint(pressedColor);
  else
    graphic->SetTint(normalColor);
}

}  // namespace rv
