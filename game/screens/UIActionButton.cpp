#include "game/screens/UIActionButton.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {
namespace {

// A button whose HUD rebuild destroyed it in this frame is no longer a choice of the level.
bool IsLive(const UIActionButton& button) { return !button.gameObject().pendingDestroy(); }

}  // namespace

std::vector<UIActionButton*> UIActionButton::buttons;

UIActionButton::~UIActionButton() { Leave(); }

void UIActionButton::Awake() {
  if (std::ranges::find(buttons, this) == buttons.end()) buttons.push_back(this);
}

void UIActionButton::OnDestroy() {
  Leave();
  // ShowHelp moved the hint out of the button; it goes with the button all the same.
  if (rv::Animator* hint = helpAnimator.get()) {
    rv::GameObject& hintObject = hint->gameObject();
    if (!hintObject.transform().IsChildOf(transform())) world().Destroy(hintObject);
  }
}

void UIActionButton::Leave() { std::erase(buttons, this); }

void UIActionButton::ShowHelp(bool on) {
  rv::Animator* hint = helpAnimator.get();
  if (hint == nullptr) return;
  rv::Transform* parent = transform().parent();
  rv::Transform* grandparent = parent != nullptr ? parent->parent() : nullptr;
  rv::GameObject& hintObject = hint->gameObject();
  if (auto* element = hintObject.GetComponent<rv::RectTransform>()) {
    element->SetParent(grandparent, true);
  } else {
    hintObject.transform().SetParent(grandparent, true);
  }
  hintObject.transform().SetAsLastSibling();
  hint->SetBool("ShowHelp", on);
}

void UIActionButton::SetRestScale(float scale) {
  restScale_ = scale;
  if (!pulsing_) ApplyScale(0.0f);
}

void UIActionButton::Pulse(float beat) {
  pulsing_ = true;
  ApplyScale(beat);
  if (rv::UiImage* ring = pulseRing.get()) {
    ring->SetEnabled(true);
    ring->color.a = 1.0f;
  }
}

void UIActionButton::StopPulse() {
  if (!pulsing_) return;
  pulsing_ = false;
  ApplyScale(0.0f);
  if (rv::UiImage* ring = pulseRing.get()) ring->SetEnabled(false);
}

void UIActionButton::ApplyScale(float beat) {
  const float scale = restScale_ * (1.0f + kPulseGrowth * beat);
  transform().SetLocalScale({scale, scale, scale});
}

void UIActionButton::ShowHelpFor(HeroType type) {
  for (UIActionButton* candidate : buttons) {
    if (IsLive(*candidate) && candidate->hero != nullptr && candidate->hero->type == type) {
      candidate->ShowHelp(true);
      return;
    }
  }
}

void UIActionButton::HideHelp() {
  // ShowHelp only moves the hint and sets a parameter, so the list cannot change under the walk.
  // Buttons going away in this frame too: their hints may already sit outside them.
  for (UIActionButton* candidate : buttons) candidate->ShowHelp(false);
}

}  // namespace game
