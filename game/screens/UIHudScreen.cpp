/*
 * Connects game events to the row of hero buttons. A reset rebuilds the row from the roster, level
 * begin and level complete show and hide the screen, and the help events go on to UIActionButton's
 * static functions. A press runs through OnClickHero, which checks AcceptsTaps, moves the
 * highlight and then asks the player's racer to change hero. The actionButtons list is the shared
 * state: adding fills it, highlighting walks it and clearing empties it.
 */
#include "game/screens/UIHudScreen.h"

#include "game/core/GameEvents.h"
#include "game/flow/GameManager.h"
#include "game/flow/TriggerOnboarding.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/racers/PlayerCharacter.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace game {
namespace {

const rv::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

WorldInstance<UIHudScreen> UIHudScreen::instance;

void UIHudScreen::Awake() {
  instance = this;
  UIBaseScreen::Awake();
  onReset_ = GameEvents::onReset.Subscribe([this] { RebuildButtons(); });
  onLevelBegin_ = GameEvents::onLevelBegin.Subscribe([this] { Show(); });
  onLevelComplete_ = GameEvents::onLevelComplete.Subscribe([this](LevelCompleteState) { Hide(); });
  onShowHelpFor_ = TriggerOnboarding::onShowHelpFor.Subscribe(
      [](HeroType type) { UIActionButton::ShowHelpFor(type); });
  onHideHelp_ = TriggerOnboarding::onHideHelp.Subscribe([] { UIActionButton::HideHelp(); });
}

void UIHudScreen::RebuildButtons() {
  ClearButtons();
  const RizuvIzerManager* roster = RizuvIzerManager::instance.get();
  if (roster == nullptr) return;
  UIActionButton* first = nullptr;
  for (const Hero* hero : roster->heroesForLevel) {
    UIActionButton* added = AddButton(*hero);
    // Picks the first button that could be made, not simply the first hero's: AddButton returns
    // null without a template or without a UIActionButton on the copy.
    if (first == nullptr) first = added;
  }
  if (first != nullptr) HighlightButton(first);
}

void UIHudScreen::ClearButtons() {
  for (const rv::Ref<rv::GameObject>& object : actionButtons) {
    if (object) world().Destroy(object);
  }
  // Emptied at once, without waiting for the objects to go, so a rebuild that follows highlights
  // only the new buttons.
  actionButtons.clear();
}

UIActionButton* UIHudScreen::AddButton(const Hero& hero) {
  if (!actionButtonTemplate) return nullptr;
  rv::GameObject* group = actionGroup.get();
  rv::GameObject& object = rv::Instantiate(
      world(), *actionButtonTemplate, group != nullptr ? &group->transform() : &transform(), false);
  // Listed before the component check, so that ClearButtons also destroys a copy that turns out to
  // have no UIActionButton.
  actionButtons.emplace_back(object);
  UIActionButton* added = object.GetComponent<UIActionButton>();
  if (added == nullptr) return nullptr;
  added->hero = &hero;
  if (rv::UiButton* press = added->button.get()) {
    press->AddListener(
        [self = rv::Ref<UIHudScreen>(this), pressed = rv::Ref<UIActionButton>(added)] {
          if (self) self->OnClickHero(pressed);
        });
  }
  RizuvIzerManager* roster = RizuvIzerManager::instance.get();
  // The icon comes from the roster's record for this type; with no roster or no match, the
  // template's own sprite stays.
  const Hero* record = roster != nullptr ? roster->FindHero(hero.type) : nullptr;
  if (rv::UiImage* image = added->icon.get(); image != nullptr && record != nullptr) {
    image->sprite = record->icon;
  }
  return added;
}

void UIHudScreen::OnClickHero(const rv::Ref<UIActionButton>& pressed) {
  UIActionButton* button = pressed.get();
  if (button == nullptr || button->hero == nullptr || !AcceptsTaps()) return;
  HighlightButton(button);
  OnClickActionButton(button->hero->type);
}

void UIHudScreen::OnClickActionButton(HeroType type) {
  if (PlayerCharacter* player = PlayerCharacter::instance.get()) player->ChangeHero(type, true);
}

void UIHudScreen::HighlightButton(const UIActionButton* selected) {
  for (const rv::Ref<rv::GameObject>& object : actionButtons) {
    UIActionButton* button = ButtonOf(object);
    if (button == nullptr) continue;
    // Compared by address, so a null `selected` returns every button to normal.
    const bool isSelected = button == selected;
    button->SetRestScale(isSelected ? kSelectedScale : 1.0f);
    if (auto* outline = button->gameObject().GetComponent<rv::UiImage>()) {
      outline->color = isSelected ? selectedOutlineColor : kWhite;
    }
    if (rv::UiImage* fill = button->background.get()) {
      fill->color = isSelected ? button->selectedColor : button->normalColor;
    }
  }
}

bool UIHudScreen::AcceptsTaps() {
  const PlayerCharacter* player = PlayerCharacter::instance.get();
  if (player != nullptr && player->allowHeroChange()) return true;
  // Reached only when the racer is absent or refuses a change, so during onboarding a tap counts
  // even then.
  const GameManager* manager = GameManager::instance.get();
  return manager != nullptr && manager->isOnboarding;
}

UIActionButton* UIHudScreen::ButtonOf(const rv::Ref<rv::GameObject>& object) {
  rv::GameObject* live = object.get();
  return live != nullptr ? live->GetComponent<UIActionButton>() : nullptr;
}

}  // namespace game
