#pragma once

#include <string>
#include <vector>

#include "game/heroes/EnumHelper.h"
#include "game/heroes/HeroType.h"
#include "game/heroes/SuperPower.h"
#include "platform/engine/FieldCodec.h"

namespace rv {
class PlayerPrefs;
}

namespace game {

// One hero of the roster. Everything above the runtime fields is scene data. The roster
// (RizuvIzerManager::heroes) owns the records and never resizes its list after loading, so other
// code keeps plain pointers to them; events pass them by reference, and two records of the same
// type are told apart by address.
struct Hero {
  HeroType type{};
  // Hero types with which this hero must not share a level (checked in this direction only).
  std::vector<HeroType> typesToExclude{};
  float speed = 1.0f;      // forward running speed, units per second
  float flyHeight = 1.2f;  // hover height above the ground for FLY and FREEZE heroes
  SuperPower superPowers{};
  std::string icon{};         // name of the image shown on the hero's button and upgrade widget
  std::string description{};  // shown on the new-unlock screen
  int requiredPlaysToUnlock = 2;
  std::string animMovement = "Run";
  std::vector<rv::TemplateRef> trackSegments{};  // middle segments this hero brings into a level
  bool useCustomTrack = false;
  std::vector<rv::TemplateRef> customTrack{};  // the fixed first track's middle segments, in order

  // Runtime, persisted under the keys of HeroKeys.h.
  bool completedOnboarding = false;
  bool completedCustomTrack = false;
  int currentPlays = 0;  // won levels counted towards the unlock

  bool isUnlocked() const { return currentPlays >= requiredPlaysToUnlock; }
  bool HasPower(SuperPower power) const { return EnumHelper::HasFlag(superPowers, power); }

  // Reads / writes the three progress keys. A missing key reads as 0; a flag is true only when
  // its stored value is exactly 1.
  void Load(const rv::PlayerPrefs& prefs);
  void Save(rv::PlayerPrefs& prefs) const;
  // The same on the current world's store.
  void Load();
  void Save() const;
};

}  // namespace game
