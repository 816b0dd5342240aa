#pragma once

#include "game/core/WorldInstance.h"
#include "game/screens/UIBaseScreen.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"

namespace game {

struct Hero;

// Presents a hero that has just been unlocked. Both buttons lead back to the menu: the claim
// button after a rewarded video (whatever its result), the decline button at once. Neither
// changes the hero, which was unlocked by its play count before the screen appeared. The first
// press turns the buttons off until the next show, so one show asks for at most one video.
class UINewUnlockScreen final : public UIBaseScreen {
 public:
  static WorldInstance<UINewUnlockScreen> instance;

  // Scene data.
  rv::Ref<rv::UiText> description;
  // Optional: the hero's figure, name, powers and the line that says it is the player's now.
  rv::Ref<rv::UiImage> heroIcon;
  rv::Ref<rv::UiText> heroName;
  rv::Ref<rv::UiText> powerLine;
  rv::Ref<rv::UiText> ownedLine;
  rv::Ref<rv::UiButton> getItButton;   // bound to OnClickGetIt at creation
  rv::Ref<rv::UiButton> loseItButton;  // bound to OnClickLoseIt at creation

  // Creation: becomes `instance`, the base creation, binds the buttons, follows onNewUnlock.
  void Awake() override;

  using UIBaseScreen::Show;
  void Show(const Hero& hero);
  void OnClickGetIt();
  void OnClickLoseIt();

 private:
  void BindButton(const rv::Ref<rv::UiButton>& button, void (UINewUnlockScreen::*press)());
  void HideAndReset();

  rv::Subscription onNewUnlock_;
};

}  // namespace game
