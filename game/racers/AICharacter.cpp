#include "game/racers/AICharacter.h"

#include <algorithm>

#include "framework/utility/CInvoker.h"
#include "game/heroes/EnumHelper.h"
#include "game/heroes/RizuvIzerManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/Random.h"

namespace game {

WorldList<AICharacter> AICharacter::objects;

void AICharacter::Awake() {
  BaseCharacter::Awake();
  objects.In(world()).push_back(rv::Ref<AICharacter>(this));
}

void AICharacter::OnDestroy() {
  BaseCharacter::OnDestroy();
  const rv::Handle self = handle();
  std::erase_if(objects.In(world()), [self](const rv::Ref<AICharacter>& entry) {
    return !entry || entry.handle() == self;
  });
}

void AICharacter::OnReachObstacle(rv::GameObject& obstacle, SuperPower powerToOvercome) {
  SelectHero(powerToOvercome);
  BaseCharacter::OnReachObstacle(obstacle, powerToOvercome);
}

void AICharacter::OnLeaveObstacle(rv::GameObject& obstacle, SuperPower powerToOvercome) {
  BaseCharacter::OnLeaveObstacle(obstacle, powerToOvercome);
  selectingNewHero_ = false;
}

void AICharacter::OnKnockedBack(SuperPower powerToOvercome) {
  SelectHero(powerToOvercome);
  BaseCharacter::OnKnockedBack(powerToOvercome);
}

void AICharacter::SelectHero(SuperPower powerToOvercome) {
  if (selectingNewHero_) return;
  // Copied now: the level's heroes as they stand at the first report.
  std::vector<HeroType> candidates;
  if (const RizuvIzerManager* roster = RizuvIzerManager::instance.get()) {
    for (const Hero* hero : roster->heroesForLevel) {
      if (hero != nullptr && EnumHelper::HasFlag(hero->superPowers, powerToOvercome)) {
        candidates.push_back(hero->type);
      }
    }
  }
  selectingNewHero_ = true;
  const float delay = rv::Random::Shared().Range(0.0f, kMaxReactionTime);
  Halvora::Utility::CInvoker::InvokeDelayed(
      [self = rv::Ref<AICharacter>(this), candidates = std::move(candidates)] {
        // The racer may have been destroyed by a reset while the choice was pending.
        if (AICharacter* racer = self.get()) racer->PickAmong(candidates);
      },
      delay);
}

void AICharacter::PickAmong(const std::vector<HeroType>& candidates) {
  if (hasEnded || candidates.empty()) return;
  const HeroType pick = candidates[static_cast<std::size_t>(
      rv::Random::Shared().Range(0, static_cast<int>(candidates.size())))];
  rv::Console::Info("AI changing to " + HeroTypeName(pick), &gameObject());
  ChangeHero(pick, true);
}

}  // namespace game
