/*
 * Fills the screen from the hero that the onNewUnlock event carries and offers two ways out. The
 * decline press goes straight to HideAndReset, while the claim press gets there from the rewarded
 * video's callback. Both presses first turn the buttons off, and Show turns them on again.
 */
#include "game/screens/UINewUnlockScreen.h"

#include "game/core/GameEvents.h"
#include "game/heroes/Hero.h"
#include "game/heroes/HeroFigures.h"
#include "sdk/adverts/AdManager.h"

namespace game {

WorldInstance<UINewUnlockScreen> UINewUnlockScreen::instance;

void UINewUnlockScreen::Awake() {
  instance = this;
  UIBaseScreen::Awake();
  BindButton(getItButton, &UINewUnlockScreen::OnClickGetIt);
  BindButton(loseItButton, &UINewUnlockScreen::OnClickLoseIt);
  onNewUnlock_ = GameEvents::onNewUnlock.Subscribe([this](const Hero& hero) { Show(hero); });
}

void UINewUnlockScreen::BindButton(const rv::Ref<rv::UiButton>& button,
                                   void (UINewUnlockScreen::*press)()) {
  rv::UiButton* live = button.get();
  if (live == nullptr) return;
  // Holds a reference instead of `this`, so a press that arrives after the screen is gone does
  // nothing.
  live->AddListener([self = rv::Ref<UINewUnlockScreen>(this), press] {
    if (UINewUnlockScreen* screen = self.get()) (screen->*press)();
  });
}

void UINewUnlockScreen::Show(const Hero& hero) {
  UIBaseScreen::Show();
  EnableButtons(true);
  if (rv::UiText* text = description.get()) text->text = hero.description;
  const std::string name = HeroTypeName(hero.type);
  if (rv::UiImage* image = heroIcon.get()) image->sprite = hero.icon;
  if (rv::UiText* text = heroName.get()) text->text = name;
  if (rv::UiText* text = powerLine.get()) text->text = "power: " + PowerLine(hero.superPowers);
  if (rv::UiText* text = ownedLine.get()) {
    text->text = name + " is yours now: it joins your next races.";
  }
}

void UINewUnlockScreen::OnClickGetIt() {
  EnableButtons(false);
  // The callback ignores the video's result, so both outcomes end in the same reset.
  sdk::AdManager::ShowRewarded(sdk::AdVariant::RV_NEW_UNLOCK,
                               [self = rv::Ref<UINewUnlockScreen>(this)](bool) {
                                 if (UINewUnlockScreen* screen = self.get()) {
                                   screen->HideAndReset();
                                 } else {
                                   // The screen may be gone when the video ends; the reset is
                                   // still raised, or the game would not return to the menu.
                                   GameEvents::EnterReset();
                                 }
                               });
}

void UINewUnlockScreen::OnClickLoseIt() {
  EnableButtons(false);
  HideAndReset();
}

// Raises the reset right after starting the hide, without waiting for the hide to end.
void UINewUnlockScreen::HideAndReset() {
  Hide();
  GameEvents::EnterReset();
}

}  // namespace game
