#pragma once

#include <glm/vec3.hpp>

#include "game/core/GameEvents.h"
#include "game/core/WorldInstance.h"
#include "game/racers/ILevelLoop.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"

namespace game {

class RizuvIzerManager;
class RizuvIzerTrackBuilder;

// The level loop: owns the persistent level counter, builds a fresh track at every reset and
// re-creates the two racers (the player's and one AI) from their templates. One per scene; the
// last one created is `instance`. Main thread only.
//
// The roster's Start must run before this one's (the first reset builds the track from the
// heroes chosen for the level): list the roster before the GameManager in the scene.
class GameManager final : public rv::Component, public ILevelLoop {
 public:
  static WorldInstance<GameManager> instance;

  rv::Ref<RizuvIzerTrackBuilder> trackBuilder;
  rv::Ref<RizuvIzerManager> heroManager;
  rv::TemplateRef playerTemplate;  // carries a PlayerCharacter
  rv::TemplateRef aiTemplate;      // carries an AICharacter
  // True while the hero unlocked last has not finished its onboarding; decided at every reset.
  bool isOnboarding = false;

  // Racers stand this far to either side of the builder's position, across the track.
  static constexpr glm::vec3 kPlayerOffset{0.0f, 0.0f, -1.0f};
  static constexpr glm::vec3 kAIOffset{0.0f, 0.0f, 1.0f};
  // Middle segments of a normal level.
  static constexpr int kSegmentsPerLevel = 3;
  // Seeds are drawn from [0, kSeedRange).
  static constexpr int kSeedRange = 1000000;

  // Creation: becomes `instance`, subscribes to onReset and onLevelComplete.
  void Awake() override;
  // First frame: EnterReset (LOADING -> MENU), which builds the first level.
  void Start() override;

  // The level counter in the player preferences ("Level"), clamped into [0, LevelCounter::kMax].
  int level() const;
  void SetLevel(int value);
  // Progress of the player racer along the track, 0 to 1; 0 without a player racer or builder.
  float playerProgress() const;
  // Progress of the rival (the first AI racer), 0 to 1; 0 without one.
  float rivalProgress() const;

  // The unlocked hero with the highest roster position, or null when no hero is unlocked (or
  // there is no level loop with a roster).
  static Hero* lastUnlockedHero();
  // The first roster entry of that type, or null.
  static Hero* GetHero(HeroType type);

  // What the racers ask of the level loop.
  Hero* LevelHero(HeroType type) const override;
  bool onboardingUnderWay() const override { return isOnboarding; }

  // onReset: builds the track, destroys the old racers, creates and places the new ones, then
  // raises onPlayerSpawned with the new player racer.
  void OnReset();
  // Draws a seed and builds a track of 3 middle segments, or the pending custom track whole.
  void BuildTrack();

 private:
  void OnLevelComplete(LevelCompleteState state);
  void DestroyRacers();
  rv::Ref<rv::GameObject> SpawnRacer(const rv::TemplateRef& tpl, const glm::vec3& offset,
                                     const char* what);

  rv::Subscription onReset_;
  rv::Subscription onLevelComplete_;
};

}  // namespace game
