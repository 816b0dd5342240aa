/*
 * Makes a computer racer switch heroes in answer to obstacles and knock-backs. SelectHero copies
 * the level's matching heroes, raises selectingNewHero_ and queues a delayed call; PickAmong later
 * draws one and hands it to ChangeHero, which may still refuse it. The flag stays up after the
 * pick, so the repeated reports of one obstacle lead to one choice, until OnLeaveObstacle lowers
 * it. Awake and OnDestroy keep the list of live racers.
 */
#include "game/racers/AICharacter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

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
  // Entries whose racer is already gone are swept out together with this one.
  const rv::Handle self = handle();
  std::erase_if(objects.In(world()), [self](const rv::Ref<AICharacter>& entry) {
    return !entry || entry.handle() == self;
  });
}

void AICharacter::OnReachObstacle(rv::GameObject& obstacle, SuperPower powerToOvercome) {
  // This only queues the choice, so the base class still reacts with the current hero.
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

namespace {

// Up to 15 heroes of 4 bits each, in order, and their count in the top 4 bits: small enough to
// sit beside a handle in a delayed call's own storage, so queueing the pick allocates nothing.
class PackedHeroes {
 public:
  static constexpr int kCapacity = 15;
  static_assert(kHeroTypeCount <= 16, "a hero type must fit in 4 bits");

  // False when full.
  bool Add(HeroType type) {
    const int count = size();
    if (count == kCapacity) return false;
    // Each hero takes the next 4 bits, which are still zero, so OR is enough. A type of value 5
    // added third lands in bits 8 to 11 and the count goes from 2 to 3; the fifteenth ends at bit
    // 59, just below the count.
    bits_ |= static_cast<std::uint64_t>(type) << (4 * count);
    bits_ = (bits_ & ~kCountMask) | (static_cast<std::uint64_t>(count + 1) << 60);
    return true;
  }
  int size() const { return static_cast<int>(bits_ >> 60); }
  HeroType operator[](int index) const {
    return static_cast<HeroType>((bits_ >> (4 * index)) & 0xF);
  }

 private:
  static constexpr std::uint64_t kCountMask = std::uint64_t{0xF} << 60;
  std::uint64_t bits_ = 0;
};

}  // namespace

void AICharacter::SelectHero(SuperPower powerToOvercome) {
  if (selectingNewHero_) return;
  // Copied now: the level's heroes as they stand at the first report.
  PackedHeroes packed;
  std::vector<HeroType> overflow;  // only when more than PackedHeroes holds
  if (const RizuvIzerManager* roster = RizuvIzerManager::instance.get()) {
    for (const Hero* hero : roster->heroesForLevel) {
      if (hero == nullptr || !EnumHelper::HasFlag(hero->superPowers, powerToOvercome)) continue;
      if (overflow.empty() && packed.Add(hero->type)) continue;
      // The first hero that no longer fits moves the 15 packed ones over ahead of it, so the
      // vector holds the whole list in roster order.
      if (overflow.empty()) {
        for (int i = 0; i < packed.size(); ++i) overflow.push_back(packed[i]);
      }
      overflow.push_back(hero->type);
    }
  }
  // Raised even when no hero matched: the queued call then finds an empty list and changes
  // nothing.
  selectingNewHero_ = true;
  const float delay = rv::Random::Shared().Range(0.0f, kMaxReactionTime);
  const rv::Ref<AICharacter> self(this);
  if (!overflow.empty()) {
    Halvora::Utility::CInvoker::InvokeDelayed(
        [self, candidates = std::move(overflow)] {
          // The racer may have been destroyed by a reset while the choice was pending.
          if (AICharacter* racer = self.get()) racer->PickAmong(candidates);
        },
        delay);
    return;
  }
  Halvora::Utility::CInvoker::InvokeDelayed(
      [self, packed] {
        AICharacter* racer = self.get();
        if (racer == nullptr) return;
        std::array<HeroType, PackedHeroes::kCapacity> candidates{};
        for (int i = 0; i < packed.size(); ++i) candidates[static_cast<std::size_t>(i)] = packed[i];
        racer->PickAmong({candidates.data(), static_cast<std::size_t>(packed.size())});
      },
      delay);
}

void AICharacter::PickAmong(std::span<const HeroType> candidates) {
  if (hasEnded || candidates.empty()) return;
  // With 3 candidates the index must be 0, 1 or 2: this relies on the integer Range leaving out
  // its upper end.
  const HeroType pick = candidates[static_cast<std::size_t>(
      rv::Random::Shared().Range(0, static_cast<int>(candidates.size())))];
  if (rv::Console::Wants(rv::LogChannel::Info))
    rv::Console::Info("AI changing to " + HeroTypeName(pick), &gameObject());
  ChangeHero(pick, true);
}

}  // namespace game
