/*
 * Shows effects and a crown over the winning racer. Awake subscribes to the race events; the end
 * of a race stores the winner, LateUpdate then moves the crown along with it, and a reset clears
 * the winner and hides everything.
 */
#include "game/feedback/WinCelebration.h"

#include "game/racers/AICharacter.h"
#include "game/racers/PlayerCharacter.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/World.h"

namespace game {
namespace {

rv::GameObject* WinnerOf(LevelCompleteState state, rv::World& world) {
  if (state == LevelCompleteState::PLAYER_WINS) {
    PlayerCharacter* player = PlayerCharacter::instance.In(world).get();
    return player != nullptr ? &player->gameObject() : nullptr;
  }
  if (state == LevelCompleteState::AI_WINS) {
    // The first rival still alive in the list is taken as the winner.
    for (const rv::Ref<AICharacter>& rival : AICharacter::objects.In(world)) {
      if (AICharacter* racer = rival.get()) return &racer->gameObject();
    }
  }
  return nullptr;
}

}  // namespace

void WinCelebration::Awake() {
  // Hidden from the start, so the crown shows only after a win.
  if (rv::GameObject* shown = crown.get()) shown->SetActive(false);
  onLevelComplete_ =
      GameEvents::onLevelComplete.Subscribe([this](LevelCompleteState state) { Celebrate(state); });
  onReset_ = GameEvents::onReset.Subscribe([this] { EndCelebration(); });
}

void WinCelebration::OnDestroy() {
  onLevelComplete_.Reset();
  onReset_.Reset();
}

void WinCelebration::Celebrate(LevelCompleteState state) {
  rv::GameObject* racer = WinnerOf(state, world());
  // Without a winner, nothing is moved, played or shown.
  if (racer == nullptr) return;
  winner_ = rv::Ref<rv::GameObject>(racer);
  const glm::vec3 feet = racer->transform().position();
  if (rv::GameObject* effects = burst.get()) {
    effects->transform().SetPosition(feet + burstOffset);
    if (auto* particles = effects->GetComponent<rv::ParticleSystem>()) particles->Play(true);
  }
  if (rv::GameObject* shown = crown.get()) {
    // Placed before it is switched on, so it does not appear at its old spot. Feet at height 2 put
    // the crown at 5.4 with the default offset.
    shown->transform().SetPosition(feet + crownOffset);
    shown->SetActive(true);
  }
}

void WinCelebration::LateUpdate() {
  rv::GameObject* racer = winner_.get();
  rv::GameObject* shown = crown.get();
  // The burst is not moved here; it stays where the win happened.
  if (racer != nullptr && shown != nullptr)
    shown->transform().SetPosition(racer->transform().position() + crownOffset);
}

void WinCelebration::EndCelebration() {
  // With the winner cleared, LateUpdate leaves the crown alone.
  winner_ = {};
  if (rv::GameObject* effects = burst.get()) {
    if (auto* particles = effects->GetComponent<rv::ParticleSystem>()) particles->Stop(true, true);
  }
  if (rv::GameObject* shown = crown.get()) shown->SetActive(false);
}

}  // namespace game
