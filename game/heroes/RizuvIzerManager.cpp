/*
 * Keeps the roster and picks up to five heroes for the coming level. The choice runs in stages: a
 * draw from each of two position pools, then a shuffled pass over the other unlocked heroes, into
 * which a forced hero is slipped. It is made at Start, after a completed level and on an unlock,
 * through SelectHerosForLevel in all three cases. A choice holds pointers into heroes, which is
 * why a hero passed in by an event is first mapped back to its roster entry.
 */
#include "game/heroes/RizuvIzerManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/core/GameEvents.h"
#include "game/heroes/HeroFigures.h"
#include "platform/engine/Console.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace game {
namespace {

constexpr std::size_t kMaxHeroesForLevel = 5;
// Position that never takes part when a hero is forced into the level.
constexpr int kPositionSkippedWhenForcing = 7;

bool Contains(const std::vector<Hero*>& list, const Hero* hero) {
  return std::find(list.begin(), list.end(), hero) != list.end();
}

std::string PoolText(std::initializer_list<int> pool) {
  std::string text;
  for (int position : pool) {
    if (!text.empty()) text += ", ";
    text += std::to_string(position);
  }
  return text;
}

}  // namespace

WorldInstance<RizuvIzerManager> RizuvIzerManager::instance;

void RizuvIzerManager::Awake() {
  instance = this;
  // Progress is loaded first, because the choices made later test isUnlocked() on these records.
  for (Hero& hero : heroes) hero.Load(world().prefs());
  AddHeroFigures(world(), heroes);
  onLevelComplete_ = GameEvents::onLevelComplete.Subscribe(
      [this](LevelCompleteState) { SelectHerosForLevel(PendingCustomTrackHero()); });
  onNewUnlock_ = GameEvents::onNewUnlock.Subscribe([this](const Hero& hero) {
    // The event may carry a copy, so it is mapped to the roster's own record. A null result makes
    // this an ordinary choice with no hero forced.
    SelectHerosForLevel(RosterRecord(hero));
    rv::Console::Info("Forcing hero", &gameObject());
  });
}

void RizuvIzerManager::Start() { SelectHerosForLevel(PendingCustomTrackHero()); }

void RizuvIzerManager::SelectHerosForLevel(Hero* forceHero) {
  // Built aside and moved in at the end, so heroesForLevel keeps the previous choice until the new
  // one is complete.
  std::vector<Hero*> choice;
  for (auto pool : {std::initializer_list<int>{0}, std::initializer_list<int>{1, 8, 7}}) {
    if (!ChooseFromPool(pool, forceHero, choice)) break;
  }
  // The candidates are fixed before the first pass, so a forced hero added on the way can still
  // turn up among them; the Contains test below then drops it. With positions 0 and 8 drawn and 4
  // forced, the first candidate is given up for 4, and two places remain.
  for (Hero* candidate : ShuffledCandidates(choice)) {
    if (choice.size() >= kMaxHeroesForLevel) break;
    if (forceHero != nullptr && !Contains(choice, forceHero)) {
      choice.push_back(forceHero);  // takes the place of the candidate at hand
      continue;
    }
    // The candidate's own exclusion list is tested against the heroes chosen so far, so the
    // shuffled order can decide which of two conflicting heroes gets in.
    if (Contains(choice, candidate) || heroExists(choice, candidate->typesToExclude)) continue;
    choice.push_back(candidate);
  }
  heroesForLevel = std::move(choice);
}

bool RizuvIzerManager::ChooseFromPool(std::initializer_list<int> pool, const Hero* forceHero,
                                      std::vector<Hero*>& choice) {
  // Without an eligible position the draw below would never end: skip the pool instead.
  const bool anyEligible = std::any_of(pool.begin(), pool.end(), [&](int position) {
    return IsEligibleForPool(position, forceHero);
  });
  if (!anyEligible) {
    const auto missing = std::find_if(pool.begin(), pool.end(), [&](int position) {
      return position >= static_cast<int>(heroes.size());
    });
    if (missing != pool.end()) {
      ReportMissingPosition(*missing);
      return false;
    }
    rv::Console::Error("No unlocked hero at roster positions " + PoolText(pool) +
                           ": the roster must unlock a hero there from the first start",
                       &gameObject());
    return true;
  }
  rv::Random& random = rv::Random::Shared();
  const std::vector<int> positions(pool);
  // Draws again until an eligible position comes up; the anyEligible test ensures that there is
  // one. In a roster of eight, drawing 8 from {1, 8, 7} ends the draw with an error even if
  // position 1 is unlocked.
  while (true) {
    const int position =
        positions[static_cast<std::size_t>(random.Range(0, static_cast<int>(positions.size())))];
    if (position >= static_cast<int>(heroes.size())) {
      ReportMissingPosition(position);
      return false;
    }
    if (IsEligibleForPool(position, forceHero)) {
      choice.push_back(&heroes[static_cast<std::size_t>(position)]);
      return true;
    }
  }
}

void RizuvIzerManager::ReportMissingPosition(int position) {
  rv::Console::Error("hero at index: " + std::to_string(position) + " Not implemented",
                     &gameObject());
}

bool RizuvIzerManager::IsEligibleForPool(int position, const Hero* forceHero) const {
  // Must come before the lookup below, which would otherwise read past the end of the roster.
  if (position >= static_cast<int>(heroes.size())) return false;
  if (forceHero != nullptr && position == kPositionSkippedWhenForcing) return false;
  return heroes[static_cast<std::size_t>(position)].isUnlocked();
}

std::vector<Hero*> RizuvIzerManager::ShuffledCandidates(const std::vector<Hero*>& choice) {
  std::vector<Hero*> candidates;
  for (Hero& hero : heroes) {
    if (hero.isUnlocked() && !Contains(choice, &hero)) candidates.push_back(&hero);
  }
  rv::Random& random = rv::Random::Shared();
  const int count = static_cast<int>(candidates.size());
  // Fisher-Yates shuffle: each place takes a random entry from those not yet placed. The last
  // entry has nothing left to swap with, so four candidates take three swaps, and none or one
  // takes no swap.
  for (int i = 0; i + 1 < count; ++i) {
    std::swap(candidates[static_cast<std::size_t>(i)],
              candidates[static_cast<std::size_t>(random.Range(i, count))]);
  }
  return candidates;
}

Hero& RizuvIzerManager::GetHero(HeroType id) {
  if (Hero* hero = FindHero(id)) return *hero;
  throw std::invalid_argument("The hero roster has no hero of type " + HeroTypeName(id));
}

Hero* RizuvIzerManager::FindHero(HeroType id) {
  for (Hero& hero : heroes) {
    if (hero.type == id) return &hero;
  }
  return nullptr;
}

Hero* RizuvIzerManager::LastUnlockedHero() {
  for (auto it = heroes.rbegin(); it != heroes.rend(); ++it) {
    if (it->isUnlocked()) return &*it;
  }
  return nullptr;
}

Hero* RizuvIzerManager::FirstLockedHero() {
  for (Hero& hero : heroes) {
    if (!hero.isUnlocked()) return &hero;
  }
  return nullptr;
}

Hero* RizuvIzerManager::CountWinTowardsUnlock() {
  // Fetched before counting: if this play unlocks the hero, FirstLockedHero would afterwards
  // return a later one or null, and the caller would miss the unlock.
  Hero* hero = FirstLockedHero();
  if (hero == nullptr) return nullptr;
  ++hero->currentPlays;
  hero->Save(world().prefs());
  return hero;
}

bool RizuvIzerManager::heroExists(const std::vector<Hero*>& listToCheck,
                                  const std::vector<HeroType>& herosToCheck) {
  // An empty list on either side gives false, so a hero without exclusions passes.
  return std::any_of(listToCheck.begin(), listToCheck.end(), [&](const Hero* hero) {
    return std::find(herosToCheck.begin(), herosToCheck.end(), hero->type) != herosToCheck.end();
  });
}

Hero* RizuvIzerManager::PendingCustomTrackHero() {
  Hero* last = LastUnlockedHero();
  // Only the last unlocked hero is considered: an earlier one with an unfinished custom track is
  // no longer forced once a later one is unlocked.
  if (last != nullptr && last->useCustomTrack && !last->completedCustomTrack) return last;
  return nullptr;
}

Hero* RizuvIzerManager::RosterRecord(const Hero& hero) {
  for (Hero& entry : heroes) {
    // Compared by address, because Contains and heroesForLevel work with pointers into the roster,
    // not with types.
    if (&entry == &hero) return &entry;
  }
  // A copy of a record: force the roster's own hero of that type.
  Hero* byType = FindHero(hero.type);
  if (byType == nullptr) {
    rv::Console::Error("Cannot force hero " + HeroTypeName(hero.type) + ": it is not in the roster",
                       &gameObject());
  }
  return byType;
}

}  // namespace game
