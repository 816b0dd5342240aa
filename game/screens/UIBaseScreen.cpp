/*
 * Drives a screen's panel and animator together. Showing turns the panel on and plays "Show";
 * hiding only plays "Hide", and the panel goes off when the clip's last-frame event reaches
 * OnHideAnimationFinished. The two animation-finished handlers also run the stored callbacks.
 * There is no separate state variable: phase() works the state out from the panel's flag and the
 * animator.
 */
#include "game/screens/UIBaseScreen.h"

#include <string>
#include <utility>

#include "platform/engine/Console.h"

namespace game {

UIBaseScreen::UIBaseScreen() : UIBaseScreen(rv::kNoHooks) {}

// The public constructor delegates here, so the clip events are registered whichever constructor a
// screen uses.
UIBaseScreen::UIBaseScreen(std::uint32_t hooks) : rv::Component(hooks) {
  RegisterAnimationEvents();
}

UIBaseScreen::~UIBaseScreen() = default;

void UIBaseScreen::RegisterAnimationEvents() {
  // The clips call these by name; the handlers dispatch to the overrides.
  RegisterMessage("OnShowAnimationFinished",
                  [this](const rv::MessageArg&) { OnShowAnimationFinished(); });
  RegisterMessage("OnHideAnimationFinished",
                  [this](const rv::MessageArg&) { OnHideAnimationFinished(); });
}

void UIBaseScreen::Awake() {
  anim = gameObject().GetComponent<rv::Animator>();
  buttons.clear();
  for (rv::UiButton* button : gameObject().GetComponentsInChildren<rv::UiButton>(true)) {
    buttons.emplace_back(button);
  }
  SetPanelActive(!startHidden);
  if (!startHidden) PlayState("Show");
}

void UIBaseScreen::EnableButtons(bool on) {
  for (const rv::Ref<rv::UiButton>& button : buttons) {
    if (rv::UiButton* live = button.get()) live->SetInteractable(on);
  }
}

void UIBaseScreen::Show() { ShowPanel(); }

void UIBaseScreen::Show(std::function<void()> callback) {
  showCallback = std::move(callback);
  ShowPanel();
}

void UIBaseScreen::Hide() { PlayState("Hide"); }

void UIBaseScreen::Hide(std::function<void()> callback) {
  hideCallback = std::move(callback);
  PlayState("Hide");
}

// A callback still waiting stays in its slot and runs at the next end of its animation, unless
// another one replaces it first.
void UIBaseScreen::HideInstant() {
  PlayState("Idle");
  SetPanelActive(false);
}

// The panel goes off before the callback runs, so a callback that shows the screen again is not
// undone afterwards.
void UIBaseScreen::OnHideAnimationFinished() {
  SetPanelActive(false);
  RunThenClear(hideCallback);
}

void UIBaseScreen::OnShowAnimationFinished() { RunThenClear(showCallback); }

void UIBaseScreen::RunThenClear(std::function<void()>& slot) {
  if (!slot) return;
  // A copy runs: the callback may store a new one in the slot, which must not destroy the
  // running one. The slot is cleared afterwards, so a callback stored from inside is dropped.
  const std::function<void()> callback = slot;
  callback();
  slot = nullptr;
}

bool UIBaseScreen::isVisible() const {
  const rv::GameObject* content = panel.get();
  return content != nullptr && content->activeSelf();
}

// The order of the tests matters: a panel that is off means Hidden whatever the animator plays,
// and a finished "Hide" clip still counts as Hiding until its event turns the panel off. A "Show"
// state at normalized time 1 or later counts as Shown.
UIBaseScreen::Phase UIBaseScreen::phase() const {
  if (!isVisible()) return Phase::Hidden;
  const rv::Animator* animator = anim.get();
  if (animator == nullptr) return Phase::Shown;
  if (animator->IsInState("Hide")) return Phase::Hiding;
  if (animator->IsInState("Show") && animator->normalizedTime() < 1.0f) return Phase::Showing;
  return Phase::Shown;
}

void UIBaseScreen::ShowPanel() {
  SetPanelActive(true);
  PlayState("Show");
}

void UIBaseScreen::SetPanelActive(bool active) {
  if (rv::GameObject* content = panel.get()) {
    content->SetActive(active);
  } else if (!reportedMissingPanel_) {
    reportedMissingPanel_ = true;
    rv::Console::Error("screen has no panel: set its 'panel' to the object holding its content",
                       &gameObject());
  }
}

// Play gets time 0, so asking for the state already playing starts it over. One flag covers all
// state names, so only the first missing state is reported.
void UIBaseScreen::PlayState(std::string_view state) {
  rv::Animator* animator = anim.get();
  if (animator == nullptr) return;
  if (animator->HasState(state)) {
    animator->Play(state, 0.0f);
  } else if (!reportedMissingState_) {
    reportedMissingState_ = true;
    rv::Console::Error("screen animator has no state '" + std::string(state) +
                           "': give it the states Show, Hide and Idle",
                       &gameObject());
  }
}

}  // namespace game
