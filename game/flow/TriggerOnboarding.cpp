/*
 * Pauses the game when the player reaches the trigger with another hero, and resumes it once the
 * taught hero is chosen. Start resolves the hero, OnTriggerEnter stops time and raises the help
 * event, and OnChangeHero undoes both and saves. triggered_ and finished_ keep these steps in
 * order and limit each to one run.
 */
#include "game/flow/TriggerOnboarding.h"

#include <algorithm>

#include "game/core/GameEvents.h"
#include "game/flow/GameManager.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/racers/BaseCharacter.h"
#include "game/racers/ObstacleUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"

namespace game {

WorldEvent<HeroType> TriggerOnboarding::onShowHelpFor;
WorldEvent<> TriggerOnboarding::onHideHelp;

void TriggerOnboarding::Awake() {
  onPlayerChangeHero_ = GameEvents::onPlayerChangeHero.Subscribe(
      [this](const Hero& changedTo) { OnChangeHero(changedTo); });
}

void TriggerOnboarding::Start() {
  // If the lookup fails, hero stays null and both handlers return early, so the game is never
  // paused here.
  hero = GameManager::GetHero(heroType);
  if (hero == nullptr) {
    rv::Console::Error("onboarding trigger names hero " + HeroTypeName(heroType) +
                           ", which the roster does not have",
                       &gameObject());
  }
}

void TriggerOnboarding::OnTriggerEnter(rv::Collider& other) {
  if (triggered_ || hero == nullptr) return;
  const BaseCharacter* racer = ObstacleUtil::FindRacer(other);
  if (racer == nullptr || ObstacleUtil::IsAI(*racer)) return;
  const bool playsTaughtHero =
      racer->currentHero != nullptr && racer->currentHero->type == hero->type;
  if (playsTaughtHero || hero->completedOnboarding) return;
  if (!IsOfferedThisLevel()) {
    rv::Console::Error("onboarding for " + HeroTypeName(hero->type) +
                           " skipped: the hero is not offered in this level",
                       &gameObject());
    // triggered_ is still false here, so a later entry checks again.
    return;
  }
  triggered_ = true;
  world().time().SetTimeScale(0.0f);
  onShowHelpFor.Raise(hero->type);
}

void TriggerOnboarding::OnChangeHero(const Hero& changedTo) {
  // Hero changes before the pause, or to some other type, must not resume the game.
  if (finished_ || !triggered_ || hero == nullptr || changedTo.type != hero->type) return;
  world().time().SetTimeScale(1.0f);
  onHideHelp.Raise();
  hero->completedOnboarding = true;
  hero->Save();
  finished_ = true;
}

bool TriggerOnboarding::IsOfferedThisLevel() const {
  const RizuvIzerManager* roster = RizuvIzerManager::instance.get();
  // Without a roster there is no list to check, so the hero counts as offered.
  if (roster == nullptr) return true;
  return std::ranges::any_of(roster->heroesForLevel,
                             [this](const Hero* offered) { return offered->type == hero->type; });
}

}  // namespace game
