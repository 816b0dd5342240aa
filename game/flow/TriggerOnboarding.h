#pragma once

#include "game/core/WorldEvent.h"
#include "game/heroes/Hero.h"
#include "game/obstacles/ITrackSite.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace game {

// Teaches a new hero on its custom track: when the player's racer enters with another hero and
// the hero's onboarding is not completed, the game stops (time scale 0; delayed calls and the
// interface, on real time, go on) and the HUD points at the hero's button. Switching to that hero
// resumes the game and saves the onboarding as completed. Fires at most once.
//
// The HUD listens to onShowHelpFor / onHideHelp (the trigger does not know the screens).
class TriggerOnboarding final : public rv::Component, public ITrackSite {
 public:
  // Scene data.
  HeroType heroType = HeroType::FLASH;
  // Runtime: the roster entry of heroType, looked up on the first frame (null without a roster).
  Hero* hero = nullptr;

  // Raised when the game stops for the hero of that type; then when the player picked it.
  static WorldEvent<HeroType> onShowHelpFor;
  static WorldEvent<> onHideHelp;

  // Creation: subscribes to onPlayerChangeHero.
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(rv::Collider& other) override;
  void OnChangeHero(const Hero& changedTo);

  // A stop on the track that waits for heroType.
  const rv::GameObject& siteVolume() const override { return gameObject(); }
  SuperPower sitePower() const override { return SuperPower{}; }
  std::optional<HeroType> siteHero() const override { return heroType; }

  bool triggered() const { return triggered_; }
  bool finished() const { return finished_; }

 private:
  // Whether the hero can be picked in this level; stopping the game for a hero without a button
  // would never end.
  bool IsOfferedThisLevel() const;

  bool triggered_ = false;
  bool finished_ = false;
  rv::Subscription onPlayerChangeHero_;
};

}  // namespace game
