#pragma once

#include "game/core/WorldInstance.h"
#include "game/screens/UIBaseScreen.h"
#include "platform/engine/Event.h"
#include "platform/engine/RectTransform.h"

namespace game {

// The menu: shown at every reset; its start button hides it and begins the race once the hide
// animation has ended. From a level set by the UpgradeManager on, it shows the upgrades panel,
// whose scrolled content is held at its start until the show animation has ended.
class UIMainScreen final : public UIBaseScreen {
 public:
  static WorldInstance<UIMainScreen> instance;

  UIMainScreen();

  // Scene data.
  rv::Ref<rv::GameObject> upgradesPanel;
  rv::Ref<rv::RectTransform> upgradesContent;
  rv::Ref<rv::UiButton> startButton;  // bound to OnClickStart at creation
  // While true, the upgrades content is pinned at its start position every frame.
  bool shouldPinScrollToStartPosition = false;

  // Creation: becomes `instance`, the base creation, binds the start button, follows onReset.
  void Awake() override;
  // Every frame: pins the scroll while shouldPinScrollToStartPosition is set.
  void Update() override;

  using UIBaseScreen::Show;
  // The base Show, buttons on, the scroll pinned, and the upgrades panel shown only from level
  // showUpgradeMinimumLevel - 1 on (never without an UpgradeManager).
  void Show() override;
  void OnShowAnimationFinished() override;

  // Buttons off, then hides; the race begins (EnterLevelBegin) when the hide animation ends.
  void OnClickStart();
  // The upgrades content back to x = 0, keeping its y.
  void PinScrollToStart();

 private:
  bool ShouldShowUpgrades() const;

  rv::Subscription onReset_;
};

}  // namespace game
