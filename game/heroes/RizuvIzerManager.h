#pragma once

#include <initializer_list>
#include <vector>

#include "game/core/WorldInstance.h"
#include "game/heroes/Hero.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace game {

// The hero roster: every hero in scene order, their persistent progress, and the heroes chosen
// for the coming level. One per scene; the last one created is `instance`. Main thread only.
//
// Scene data must list heroes at positions 0, 1, 7 and 8, with positions 0 and 1 unlocked from
// the first start. Its Start must run before the level loop's (the first track is built from
// heroesForLevel).
class RizuvIzerManager final : public rv::Component {
 public:
  static WorldInstance<RizuvIzerManager> instance;

  // Scene data. Not resized after creation: other code holds pointers to the records.
  std::vector<Hero> heroes;
  // The heroes of the coming level, in choice order (pointers into `heroes`).
  std::vector<Hero*> heroesForLevel;

  // Creation: becomes `instance`, loads every hero, subscribes to onLevelComplete and
  // onNewUnlock.
  void Awake() override;
  // First frame: the first choice of heroes.
  void Start() override;

  // Chooses heroesForLevel: the roster's first hero, one unlocked hero from positions 1, 8 and 7
  // (7 never when a hero is forced), the forced hero if any, then shuffled unlocked heroes not
  // excluded by those already chosen, up to five. forceHero may be null.
  void SelectHerosForLevel(Hero* forceHero);

  // The first roster entry of that type; throws std::invalid_argument when there is none.
  Hero& GetHero(HeroType id);
  // The first roster entry of that type, or null.
  Hero* FindHero(HeroType id);
  // The unlocked hero with the highest roster position, or null when none is unlocked.
  Hero* LastUnlockedHero();
  // The first locked hero in roster order, or null when every hero is unlocked.
  Hero* FirstLockedHero();
  // Counts one won level towards the first locked hero and saves it. Returns that hero (test
  // isUnlocked() to see whether this play unlocked it), or null when every hero is unlocked.
  Hero* CountWinTowardsUnlock();

  // True when some hero in listToCheck has a type listed in herosToCheck.
  static bool heroExists(const std::vector<Hero*>& listToCheck,
                         const std::vector<HeroType>& herosToCheck);

 private:
  // The hero forced into a choice made at start or after a race: the last unlocked hero while
  // its custom track is pending, else null.
  Hero* PendingCustomTrackHero();
  Hero* RosterRecord(const Hero& hero);
  // Appends one hero drawn from the pool's positions; false when the remaining pools must be
  // skipped (a position missing from the roster).
  bool ChooseFromPool(std::initializer_list<int> pool, const Hero* forceHero,
                      std::vector<Hero*>& choice);
  bool IsEligibleForPool(int position, const Hero* forceHero) const;
  void ReportMissingPosition(int position);
  std::vector<Hero*> ShuffledCandidates(const std::vector<Hero*>& choice);

  rv::Subscription onLevelComplete_;
  rv::Subscription onNewUnlock_;
};

}  // namespace game
