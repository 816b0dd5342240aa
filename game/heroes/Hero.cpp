/*
 * Stores a hero's progress as three integer preferences, with one key per hero type. The overloads
 * without arguments pass the current world's store to the ones that do the work.
 */
#include "game/heroes/Hero.h"

#include <stdexcept>

#include "game/core/HeroKeys.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"

namespace game {
namespace {

// The type's name is part of the key, so changing what HeroTypeName returns would orphan saved
// progress.
std::string Key(std::string_view prefix, HeroType type) {
  return std::string(prefix) + HeroTypeName(type);
}

rv::PlayerPrefs& CurrentPrefs() {
  rv::World* world = rv::World::Current();
  // Without a current world, the argument-free Load and Save throw.
  if (world == nullptr) throw std::logic_error("Hero progress needs a World for its preferences");
  return world->prefs();
}

}  // namespace

void Hero::Load(const rv::PlayerPrefs& prefs) {
  currentPlays = prefs.GetInt(Key(HeroKeys::kUnlockPrefix, type), 0);
  completedCustomTrack = prefs.GetInt(Key(HeroKeys::kCompletedLevelPrefix, type), 0) == 1;
  completedOnboarding = prefs.GetInt(Key(HeroKeys::kCompletedOnboardingPrefix, type), 0) == 1;
}

void Hero::Save(rv::PlayerPrefs& prefs) const {
  prefs.SetInt(Key(HeroKeys::kUnlockPrefix, type), currentPlays);
  prefs.SetInt(Key(HeroKeys::kCompletedLevelPrefix, type), completedCustomTrack ? 1 : 0);
  prefs.SetInt(Key(HeroKeys::kCompletedOnboardingPrefix, type), completedOnboarding ? 1 : 0);
}

void Hero::Load() { Load(CurrentPrefs()); }

void Hero::Save() const { Save(CurrentPrefs()); }

}  // namespace game
