#include "app/PlayerBot.h"

#include "app/ScreenTaps.h"
#include "game/core/GameEvents.h"
#include "game/heroes/Hero.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/racers/PlayerCharacter.h"
#include "game/screens/UIActionButton.h"
#include "game/screens/UIHudScreen.h"
#include "platform/engine/World.h"

namespace app {

PlayerBot::PlayerBot() : rv::Component(rv::kUpdate) {}

void PlayerBot::Configure(BotKind kind, std::uint32_t seed) {
  kind_ = kind;
  random_.InitState(seed ^ 0x9e3779b9u);
}

void PlayerBot::Awake() {
  // The track of a level exists once its player racer does.
  onPlayerSpawned_ = game::GameEvents::onPlayerSpawned.Subscribe([this](rv::Ref<rv::GameObject>) {
    sites_ = FindObstacleSites(world());
    handling_ = nullptr;
  });
  // Changes are counted when they happen: a tap reaches the racer a frame after it was made.
  onPlayerChangeHero_ =
      game::GameEvents::onPlayerChangeHero.Subscribe([this](const game::Hero&) { ++heroChanges_; });
}

const ObstacleSite* PlayerBot::NextSiteInSight(float x) const {
  for (const ObstacleSite& site : sites_) {
    if (site.endX < x) continue;  // behind the racer
    return site.startX <= x + kSightDistance ? &site : nullptr;
  }
  return nullptr;
}

const game::Hero* PlayerBot::Choose(const ObstacleSite& site, bool wrong) {
  const game::RizuvIzerManager* roster = game::RizuvIzerManager::instance.get();
  if (roster == nullptr) return nullptr;
  std::vector<const game::Hero*> fitting;
  std::vector<const game::Hero*> others;
  for (const game::Hero* hero : roster->heroesForLevel) {
    const bool fits = site.onboarding ? hero->type == site.hero : hero->HasPower(site.power);
    (fits ? fitting : others).push_back(hero);
  }
  if (wrong && !others.empty())
    return others[static_cast<std::size_t>(random_.Range(0, static_cast<int>(others.size())))];
  if (fitting.empty()) return nullptr;
  if (kind_ == BotKind::Human) {
    return fitting[static_cast<std::size_t>(random_.Range(0, static_cast<int>(fitting.size())))];
  }
  const game::Hero* fastest = fitting.front();
  for (const game::Hero* hero : fitting) {
    if (hero->speed > fastest->speed) fastest = hero;
  }
  return fastest;
}

void PlayerBot::Ask(const game::Hero& hero) {
  game::PlayerCharacter* player = game::PlayerCharacter::instance.get();
  if (player == nullptr || player->currentHero == nullptr ||
      player->currentHero->type == hero.type) {
    return;
  }
  if (taps_ != nullptr && game::UIHudScreen::instance) {
    TapHeroButton(hero);
  } else {
    player->ChangeHero(hero.type, true);
  }
}

void PlayerBot::TapHeroButton(const game::Hero& hero) {
  const game::UIHudScreen* hud = game::UIHudScreen::instance.get();
  if (hud == nullptr || !hud->isVisible() || !game::UIHudScreen::AcceptsTaps()) return;
  for (const rv::Ref<rv::GameObject>& object : hud->actionButtons) {
    const game::UIActionButton* button = game::UIHudScreen::ButtonOf(object);
    if (button != nullptr && button->hero != nullptr && button->hero->type == hero.type &&
        button->button) {
      taps_->Tap(*button->button);
      return;
    }
  }
}

void PlayerBot::AskFastest() {
  const game::RizuvIzerManager* roster = game::RizuvIzerManager::instance.get();
  if (roster == nullptr || roster->heroesForLevel.empty()) return;
  const game::Hero* fastest = roster->heroesForLevel.front();
  for (const game::Hero* hero : roster->heroesForLevel) {
    if (hero->speed > fastest->speed) fastest = hero;
  }
  Ask(*fastest);
}

void PlayerBot::Update() {
  if (kind_ == BotKind::Idle || game::GameEvents::gameState != game::GameState::PLAYING) return;
  game::PlayerCharacter* player = game::PlayerCharacter::instance.get();
  if (player == nullptr || player->currentHero == nullptr) return;
  const float x = player->transform().position().x;
  const ObstacleSite* site = NextSiteInSight(x);
  if (site == nullptr) {
    // On a clear stretch the perfect player runs with the level's fastest hero, once the racer
    // has wholly left the volume behind it.
    if (kind_ == BotKind::Perfect && NextSiteInSight(x - kRacerClearance) == nullptr) AskFastest();
    return;
  }
  // An onboarding stop is answered once the game has stopped for it, as the help pointer asks;
  // switching before it would leave the onboarding open. Obstacles behind it wait until it is
  // passed.
  if (site->onboarding && world().time().timeScale() > 0.0f) return;
  const bool satisfied = site->onboarding ? player->currentHero->type == site->hero
                                          : player->currentHero->HasPower(site->power);
  if (satisfied) return;

  const double now = world().time().realtimeSinceStartup();
  if (kind_ == BotKind::Human && handling_ != site) {
    handling_ = site;
    decideAt_ = now + random_.Range(kMinReaction, kMaxReaction);
    nextPickWrong_ = random_.Value01() < kWrongPickChance;
  }
  if (kind_ == BotKind::Human && now < decideAt_) return;

  const bool wrong = kind_ == BotKind::Human && nextPickWrong_;
  if (const game::Hero* hero = Choose(*site, wrong)) Ask(*hero);
  if (wrong) {
    // Noticing the mistake takes another reaction.
    nextPickWrong_ = false;
    decideAt_ = now + random_.Range(kMinReaction, kMaxReaction);
  }
}

}  // namespace app
