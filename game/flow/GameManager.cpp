/*
 * Drives the level cycle through game events. Awake subscribes first, so the reset that Start
 * raises already reaches OnReset. Each reset builds a track, replaces both racers and announces
 * the new player; a completed level plays a sound and, when won, moves the stored level on. The
 * level number is kept in the preferences rather than in a field, so each read goes back to them.
 */
#include "game/flow/GameManager.h"

#include "game/core/FlowKeys.h"
#include "game/core/LevelCounter.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/racers/AICharacter.h"
#include "game/racers/PlayerCharacter.h"
#include "game/track/RizuvIzerTrackBuilder.h"
#include "platform/engine/Console.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sound.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

WorldInstance<GameManager> GameManager::instance;

void GameManager::Awake() {
  instance.In(world()) = this;
  ILevelLoop::Register(*this);
  onReset_ = GameEvents::onReset.Subscribe([this] { OnReset(); });
  onLevelComplete_ = GameEvents::onLevelComplete.Subscribe(
      [this](LevelCompleteState state) { OnLevelComplete(state); });
}

void GameManager::Start() { GameEvents::EnterReset(); }

int GameManager::level() const { return LevelCounter::Read(world().prefs()); }

void GameManager::SetLevel(int value) { world().prefs().SetInt(FlowKeys::kLevel, value); }

float GameManager::playerProgress() const {
  const PlayerCharacter* player = PlayerCharacter::instance.In(world()).get();
  if (player == nullptr || !trackBuilder) return 0.0f;
  return trackBuilder->GetProgress(player->gameObject());
}

// A first entry whose racer is already gone counts as no rival, and later entries are not tried.
float GameManager::rivalProgress() const {
  const std::vector<rv::Ref<AICharacter>>& rivals = AICharacter::objects.In(world());
  if (rivals.empty() || !rivals.front() || !trackBuilder) return 0.0f;
  return trackBuilder->GetProgress(rivals.front()->gameObject());
}

// Being static, this has no world() of its own and goes through `instance`, so it can be called
// before a level loop exists.
Hero* GameManager::lastUnlockedHero() {
  if (!instance || !instance->heroManager) return nullptr;
  return instance->heroManager->LastUnlockedHero();
}

Hero* GameManager::GetHero(HeroType type) {
  if (!instance || !instance->heroManager) return nullptr;
  return instance->heroManager->FindHero(type);
}

// Asks this object's own roster, whereas GetHero goes through `instance`.
Hero* GameManager::LevelHero(HeroType type) const {
  return heroManager ? heroManager->FindHero(type) : nullptr;
}

void GameManager::OnLevelComplete(LevelCompleteState state) {
  const bool won = state == LevelCompleteState::PLAYER_WINS;
  rv::PlaySound(world(), won ? rv::SoundShape::Fanfare : rv::SoundShape::FallingTones);
  // A loss leaves the counter alone, so the same level number stays for the next try.
  if (won) SetLevel(LevelCounter::Next(level()));
}

void GameManager::OnReset() {
  // BuildTrack only ever sets this flag to true; without clearing it here it would stay set after
  // the hero finished its onboarding.
  isOnboarding = false;
  BuildTrack();
  // Must come before the spawns: it takes every AI racer in the list and the current player, so
  // run later it would destroy the new ones too.
  DestroyRacers();
  rv::Ref<rv::GameObject> player = SpawnRacer(playerTemplate, kPlayerOffset, "playerTemplate");
  SpawnRacer(aiTemplate, kAIOffset, "aiTemplate");
  // Raised last, when both racers have been placed. The reference is null if playerTemplate is
  // unset, and the event still goes out.
  GameEvents::onPlayerSpawned.Raise(player);
}

void GameManager::BuildTrack() {
  const int seed = rv::Random::Shared().Range(0, kSeedRange);
  int segments = kSegmentsPerLevel;
  // With no unlocked hero there is no custom track and no onboarding to wait for.
  if (const Hero* last = lastUnlockedHero()) {
    // A pending custom track sets the length: 5 entries ask for 5 segments instead of 3.
    if (last->useCustomTrack && !last->completedCustomTrack) {
      segments = static_cast<int>(last->customTrack.size());
    }
    if (!last->completedOnboarding) isOnboarding = true;
  } else {
    // Reporting does not stop the build; the default segment count is used and isOnboarding stays
    // false.
    rv::Console::Error(
        "No hero of the roster is unlocked: the first heroes need "
        "requiredPlaysToUnlock 0",
        &gameObject());
  }
  if (!trackBuilder) {
    rv::Console::Error("GameManager has no trackBuilder", &gameObject());
    return;
  }
  trackBuilder->ClearTrack();
  trackBuilder->BuildTrack({segments, seed});
}

void GameManager::DestroyRacers() {
  // A copy: a destroyed racer leaves the list.
  const std::vector<rv::Ref<AICharacter>> racers = AICharacter::objects.In(world());
  for (const rv::Ref<AICharacter>& racer : racers) {
    if (AICharacter* ai = racer.get()) world().Destroy(ai->gameObject());
  }
  if (PlayerCharacter* player = PlayerCharacter::instance.In(world()).get()) {
    world().Destroy(player->gameObject());
  }
}

rv::Ref<rv::GameObject> GameManager::SpawnRacer(const rv::TemplateRef& tpl, const glm::vec3& offset,
                                                const char* what) {
  if (tpl == nullptr) {
    rv::Console::Error(std::string("GameManager has no ") + what, &gameObject());
    return nullptr;
  }
  // Without a builder the racers are placed around the world origin. With the builder at (10, 0,
  // 4), the player stands at z 3 and the AI at z 5.
  const glm::vec3 origin = trackBuilder ? trackBuilder->transform().position() : glm::vec3(0.0f);
  rv::GameObject& racer = rv::Instantiate(world(), *tpl);
  racer.transform().SetPosition(origin + offset);
  racer.transform().SetRotation(rv::LookRotation(glm::vec3(-1.0f, 0.0f, 0.0f)));
  return racer;
}

}  // namespace game
