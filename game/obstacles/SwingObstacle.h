#pragma once

#include <string>

#include "game/obstacles/ITrackSite.h"
#include "game/racers/ISwingTarget.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

class BaseCharacter;

// A swing across a gap. While a racer stays in its volume it reports SWING; a racer with the
// power attaches itself to `swingParent` and plays `sequence` on `swingAnimation`. Leaving the
// volume reports nothing: only OnSwingComplete, bound in the scene to the end of the swing
// animation (SwingAnimationCallbacks), releases the racer. Several racers may swing one after
// another; `character` is the last one seen.
class SwingObstacle final : public rv::Component, public ISwingTarget, public ITrackSite {
 public:
  // Scene data.
  rv::Ref<rv::GameObject> swingStickyPoint;  // where the web is anchored
  rv::Ref<rv::Animator> swingAnimation;
  std::string sequence;                 // the state of swingAnimation that carries the racer
  rv::Ref<rv::GameObject> swingParent;  // the moving node the racer rides on

  // Makes OnSwingComplete reachable by name for scene-bound calls.
  void Awake() override;
  void OnTriggerStay(rv::Collider& other) override;

  // The swing animation has ended: releases the last racer seen, if it still exists.
  void OnSwingComplete();

  const rv::GameObject& siteVolume() const override { return gameObject(); }
  SuperPower sitePower() const override { return SuperPower::SWING; }

  // What the racer asks when it starts to swing.
  void StartSwingAnimation() override;
  rv::GameObject* swingRider() const override { return swingParent.get(); }
  const rv::GameObject* webAnchor() const override { return swingStickyPoint.get(); }

  // The last racer seen in the volume, or none.
  rv::Ref<BaseCharacter> character() const { return character_; }

 private:
  rv::Ref<BaseCharacter> character_;
};

}  // namespace game
