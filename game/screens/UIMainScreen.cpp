/*
 * Runs the menu from a reset to the start of the race. Show enables the buttons, starts pinning
 * the scroll and decides whether the upgrades panel appears. Update repeats the pin each frame
 * until OnShowAnimationFinished clears the flag, and a start press hides the screen before the
 * race begins.
 */
#include "game/screens/UIMainScreen.h"

#include "game/core/GameEvents.h"
#include "game/core/LevelCounter.h"
#include "game/economy/UpgradeManager.h"
#include "platform/engine/World.h"

namespace game {

WorldInstance<UIMainScreen> UIMainScreen::instance;

UIMainScreen::UIMainScreen() : UIBaseScreen(rv::kUpdate) {}

void UIMainScreen::Awake() {
  instance = this;
  UIBaseScreen::Awake();
  if (rv::UiButton* start = startButton.get()) {
    start->AddListener([self = rv::Ref<UIMainScreen>(this)] {
      if (self) self->OnClickStart();
    });
  }
  onReset_ = GameEvents::onReset.Subscribe([this] { Show(); });
}

void UIMainScreen::Update() {
  if (shouldPinScrollToStartPosition) PinScrollToStart();
}

void UIMainScreen::Show() {
  UIBaseScreen::Show();
  // Needed on each show, because OnClickStart turned the buttons off.
  EnableButtons(true);
  shouldPinScrollToStartPosition = true;
  rv::GameObject* panelObject = upgradesPanel.get();
  if (panelObject == nullptr) return;
  const bool showUpgrades = ShouldShowUpgrades();
  panelObject->SetActive(showUpgrades);
  if (showUpgrades) PinScrollToStart();
}

bool UIMainScreen::ShouldShowUpgrades() const {
  const UpgradeManager* upgrades = UpgradeManager::instance.get();
  if (upgrades == nullptr) return false;
  // The level loop's counter, read where it keeps it (0 before the first win).
  const int level = LevelCounter::Read(world().prefs());
  // With a minimum level of 3, the panel appears once the counter reads 2. Subtracting in long
  // long keeps the lowest int from overflowing.
  return level >= static_cast<long long>(upgrades->showUpgradeMinimumLevel) - 1;
}

void UIMainScreen::OnShowAnimationFinished() {
  UIBaseScreen::OnShowAnimationFinished();
  shouldPinScrollToStartPosition = false;
}

void UIMainScreen::OnClickStart() {
  EnableButtons(false);
  Hide([] { GameEvents::EnterLevelBegin(); });
}

void UIMainScreen::PinScrollToStart() {
  if (rv::RectTransform* content = upgradesContent.get())
    content->SetAnchoredPosition({0.0f, content->anchoredPosition().y});
}

}  // namespace game
