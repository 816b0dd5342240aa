#pragma once

#include <optional>
#include <string>

#include "game/obstacles/ITrackSite.h"
#include "game/racers/ISmashTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody.h"

namespace game {

class BaseCharacter;

// A wall (or the base of an enemy) that only a SMASH hero gets through. While a racer stays in
// its trigger volume it reports SMASH on every physics step; the racer answers with Smash or
// CannotSmash. Smashed is final: the body turns physical, flies forward and up, and lands as
// debris. Lives with its track segment. Main thread only.
//
// The trigger volume may sit on `triggerObject` below this object: its callbacks arrive here
// through this object's rigid body.
class SmashObstacle : public rv::Component, public ISmashTarget, public ITrackSite {
 public:
  SmashObstacle();

  // Scene data.
  rv::Ref<rv::GameObject> triggerObject;  // switched off when smashed
  // Runtime.
  rv::Ref<rv::Rigidbody> body;  // this object's body, found on creation; kinematic until smashed
  bool smashed = false;
  bool playHaptics = false;  // the player smashed it: debris impacts give light pulses

  // Creation: finds `body`.
  void Awake() override;
  void OnTriggerStay(rv::Collider& other) override;
  void OnTriggerExit(rv::Collider& other) override;
  void OnCollisionEnter(const rv::Collision& collision) override;

  // Called by a racer with SMASH: releases it at once and flies apart.
  void Smash(BaseCharacter& character) override;
  // Called by a racer without SMASH on every step it presses against the obstacle. Walls do
  // nothing: their solid collider blocks the racer.
  void CannotSmash(BaseCharacter& character) override;

  // The trigger volume when it has one, else this object.
  const rv::GameObject& siteVolume() const override;
  SuperPower sitePower() const override { return SuperPower::SMASH; }

  // A content rule: the obstacle's own object needs a rigid body. One line, or none when fine.
  virtual std::optional<std::string> Validate() const;

  // Instant velocity change given to smashed pieces: forward along the track and up.
  static constexpr float kDebrisForward = 4.0f;
  static constexpr float kDebrisUp = 3.0f;
  // Light-impact pulses of the debris are at least this many game seconds apart.
  static constexpr float kDebrisHapticInterval = 0.5f;

 protected:
  explicit SmashObstacle(std::uint32_t hooks);

  // Releases the racer from this obstacle (the leave report with its segment's object).
  void ReleaseRacer(BaseCharacter& character);
  void SwitchTriggerOff();
};

}  // namespace game
